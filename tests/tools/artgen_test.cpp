/*
 * Runs the art generator as a separate process on fixture catalogues and judges it by its exit
 * status, its printed output and the files it leaves. Each test writes below a temporary directory
 * that the fixture clears before and after it. Files are compared byte for byte, or a picture is
 * taken apart by a small PNG reader that understands just enough of the format to give the alpha
 * of single pixels.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path FIXTURES = fs::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "art";

// The status stays -1 when the process could not be started, so a test that asks for 0 fails in
// that case too.
struct GeneratorRun {
    int status = -1;
    std::string output;
};

// The quotes keep a path with spaces in one argument, and 2>&1 folds the error stream into the
// output, where the broken-entry test looks for its message.
GeneratorRun Generate(const fs::path& sprites, const fs::path& sounds, const fs::path& out) {
    const std::string command = std::string("\"") + BREVANE_ARTGEN_FILE + "\" \"" + sprites.string() + "\" \"" +
                                sounds.string() + "\" \"" + out.string() + "\" 2>&1";
    GeneratorRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    // A line longer than 511 characters arrives in several pieces, which the appending joins
    // again.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    run.status = ::pclose(pipe);
    return run;
}

// A file that cannot be opened reads as an empty string, not as an error, so callers must check
// for emptiness themselves.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each byte passes through uint8_t first, since a signed char of 0xFF would otherwise widen to
// 0xFFFFFFFF and spoil the higher bytes. The bytes 00 00 00 40 give 64.
uint32_t Be32(const std::string& b, std::size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8) | static_cast<uint8_t>(b[at + 3]);
}

// The alpha bytes of a generated PNG (RGBA, stored deflate blocks), rows from the top.
std::vector<std::vector<uint8_t>> Alphas(const std::string& png, int& width, int& height) {
    // The header chunk comes first: 8 bytes of signature, 4 of length and 4 of type put the width
    // at 16 and the height at 20.
    width = static_cast<int>(Be32(png, 16));
    height = static_cast<int>(Be32(png, 20));
    std::string raw;
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const uint32_t length = Be32(png, at);
        const std::string type = png.substr(at + 4, 4);
        if (type == "IDAT") {
            const std::string z = png.substr(at + 8, length);
            // Starts past the two-byte zlib header. A stored block is one byte whose lowest bit
            // marks the last block, two bytes of length, two of its complement, then the data.
            for (std::size_t p = 2; p + 5 <= z.size();) {
                const bool last = z[p] & 1;
                // Deflate stores this length low byte first, unlike the PNG fields: 01 04 means
                // 1025.
                const std::size_t n = static_cast<uint8_t>(z[p + 1]) | (static_cast<uint8_t>(z[p + 2]) << 8);
                raw += z.substr(p + 5, n);
                p += 5 + n;
                if (last) break;
            }
        }
        // Length, type and checksum take 12 bytes around the data; the checksum is not verified.
        at += 12 + length;
    }
    std::vector<std::vector<uint8_t>> rows(static_cast<std::size_t>(height));
    // Each row starts with a filter byte, so 64 pixels take 257 bytes. The filter is skipped, not
    // undone, so the values hold only for unfiltered rows.
    const std::size_t stride = static_cast<std::size_t>(width) * 4 + 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) rows[y].push_back(static_cast<uint8_t>(raw[y * stride + 1 + x * 4 + 3]));
    return rows;
}

class ArtGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's files.
        root = fs::temp_directory_path() / ("brevane-artgen-" + std::to_string(::getpid()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(ArtGeneratorTest, OneCatalogueGivesTheSameFilesEveryTime) {
    const GeneratorRun first = Generate(FIXTURES / "sprites.catalogue", FIXTURES / "sounds.catalogue", root / "a");
    const GeneratorRun second = Generate(FIXTURES / "sprites.catalogue", FIXTURES / "sounds.catalogue", root / "b");
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;
    int files = 0;
    for (const char* name : {"sprites/hex.png", "sprites/box.png", "sprites/pill.png", "sprites/dot.png",
                             "sprites/band.png", "sprites/tip.png", "sounds/beep.wav", "sounds/hiss.wav",
                             "sounds/tune.wav"}) {
        // Two missing files would compare equal, so the first must be shown to have content.
        const std::string a = Bytes(root / "a" / name);
        ASSERT_FALSE(a.empty()) << name;
        EXPECT_EQ(a, Bytes(root / "b" / name)) << name;
        ++files;
    }
    EXPECT_EQ(files, 9);
    // Music lasts its beats: 2 beats at 120 a minute is one second of 16-bit mono.
    const std::string tune = Bytes(root / "a" / "sounds/tune.wav");
    EXPECT_EQ(tune.substr(0, 4), "RIFF");
    // A 44-byte header and 44100 samples of two bytes make 88244 bytes.
    EXPECT_EQ(tune.size(), 44u + 44100u * 2u);
}

TEST_F(ArtGeneratorTest, HexagonIsOpaqueAtItsCentreAndClearOutsideItsCorners) {
    ASSERT_EQ(Generate(FIXTURES / "sprites.catalogue", FIXTURES / "sounds.catalogue", root).status, 0);
    int w = 0, h = 0;
    const auto alpha = Alphas(Bytes(root / "sprites/hex.png"), w, h);
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 74);
    // Rows come first in the index: this is row 37, column 32.
    EXPECT_EQ(alpha[h / 2][w / 2], 255);
    // The picture's corners lie outside the pointy-top hexagon; the middles of its sides inside.
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {4, 4}}) EXPECT_EQ(alpha[y][x], 0) << x << "," << y;
    EXPECT_EQ(alpha[h / 2][1], 255);
    EXPECT_EQ(alpha[1][w / 2], 255);
}

TEST_F(ArtGeneratorTest, ABrokenEntryFailsWithItsFileAndLineAndWritesNothing) {
    const GeneratorRun run = Generate(FIXTURES / "broken-sprites.catalogue", FIXTURES / "sounds.catalogue", root);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("broken-sprites.catalogue:3: error: unknown shape \"pentagon\""), std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(root / "sprites" / "box.png"));
}

} // namespace
