// brevane_artgen <sprite catalogue> <sound catalogue> <output folder>
//
// Paints every sprite of the catalogue as OUTPUT/sprites/ID.png and synthesises every sound as
// OUTPUT/sounds/ID.wav. A bad entry stops the generator with "file:line: error: reason" and exit
// code 1 before anything is written. Files are written through a temporary name and renamed, and
// a file whose bytes are already right is left alone, so the build's timestamps stay quiet.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/art/catalogue.h"
#include "platform/art/shape.h"
#include "tools/artgen/encoders.h"

namespace fs = std::filesystem;

namespace {

bool ReadFile(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

uint8_t Byte(float v) {
    // Clamped first, so the rounded value always fits a byte.
    return static_cast<uint8_t>(std::lround(static_cast<double>(std::clamp(v, 0.0f, 1.0f)) * 255.0));
}

std::vector<uint8_t> Paint(const Platform::Art::ShapeStyle& style) {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(style.width) * style.height * 4);
    for (int row = 0; row < style.height; ++row) {
        const int y = style.height - 1 - row; // PNG rows run from the top, the shape's y up
        for (int x = 0; x < style.width; ++x) {
            const Platform::Color c = Platform::Art::ShapePixel(style, x, y);
            uint8_t* p = &rgba[(static_cast<std::size_t>(row) * style.width + x) * 4];
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = Byte(c.a);
        }
    }
    return rgba;
}

bool Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::string existing;
    if (ReadFile(file, existing) && existing.size() == bytes.size() &&
        std::equal(bytes.begin(), bytes.end(), existing.begin(),
                   [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }))
        return true;
    const fs::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    return !ec;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: brevane_artgen <sprite catalogue> <sound catalogue> <output folder>\n";
        return 2;
    }
    const fs::path spriteFile = argv[1], soundFile = argv[2], outDir = argv[3];
    std::string spriteText, soundText;
    if (!ReadFile(spriteFile, spriteText)) {
        std::cerr << spriteFile.string() << ": error: cannot be read\n";
        return 1;
    }
    if (!ReadFile(soundFile, soundText)) {
        std::cerr << soundFile.string() << ": error: cannot be read\n";
        return 1;
    }
    std::vector<Platform::Art::CatalogueError> spriteErrors, soundErrors;
    const auto sprites = Platform::Art::ParseSpriteCatalogue(spriteText, spriteErrors);
    const auto sounds = Platform::Art::ParseSoundCatalogue(soundText, soundErrors);
    for (const auto& e : spriteErrors)
        std::cerr << spriteFile.string() << ":" << e.line << ": error: " << e.reason << "\n";
    for (const auto& e : soundErrors)
        std::cerr << soundFile.string() << ":" << e.line << ": error: " << e.reason << "\n";
    if (!spriteErrors.empty() || !soundErrors.empty()) return 1;

    std::error_code ec;
    fs::create_directories(outDir / "sprites", ec);
    fs::create_directories(outDir / "sounds", ec);
    for (const auto& s : sprites)
        if (!Write(outDir / "sprites" / (s.id + ".png"),
                   ArtGen::EncodePng(s.style.width, s.style.height, Paint(s.style)))) {
            std::cerr << (outDir / "sprites" / (s.id + ".png")).string() << ": error: cannot be written\n";
            return 1;
        }
    for (const auto& s : sounds)
        if (!Write(outDir / "sounds" / (s.id + ".wav"),
                   ArtGen::EncodeWav(Platform::Art::SynthesizeSound(s), s.sampleRate))) {
            std::cerr << (outDir / "sounds" / (s.id + ".wav")).string() << ": error: cannot be written\n";
            return 1;
        }
    // A stamp the build waits on: it changes only when the catalogues do.
    std::ofstream(outDir / "art.stamp", std::ios::trunc) << sprites.size() << " sprites, " << sounds.size() << " sounds\n";
    return 0;
}
