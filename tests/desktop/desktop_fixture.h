#pragma once
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/art/art_library.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/widgets.h"
#include "tests/desktop/screen_texts.h"

namespace DesktopTest {

inline constexpr float kDt = 1.0f / 64.0f;
inline constexpr int kWidth = 360;
inline constexpr int kHeight = 640;

// Whether two colours agree within a few steps of 255 on every channel.
inline bool Near(Platform::Color a, Platform::Color b, float tolerance = 6.0f / 255.0f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

inline Platform::Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

// Pushes an SDL event as the system would deliver it to the window.
inline void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
    }
    SDL_PushEvent(&e);
}

inline void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

// A drag from a point of the window (y up) straight up, into the skill circle's first segment,
// each step shown in a frame.
inline void DragUpFrom(Platform::Sdl::DesktopWindow& window, Platform::Vector2 from) {
    const int x = static_cast<int>(from.x), y = kHeight - static_cast<int>(from.y);
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    window.Frame(kDt);
    for (int d : {25, 65}) {
        PushMouse(SDL_MOUSEMOTION, x, y - d);
        window.Frame(kDt);
    }
    PushMouse(SDL_MOUSEBUTTONUP, x, y - 65);
    window.Frame(kDt);
}

// The drawn pixels of a rectangle, row by row, as 0xRRGGBB.
inline std::vector<uint32_t> PixelsIn(const Platform::Sdl::DesktopWindow& window, const Platform::RectTransform& rect) {
    const Platform::Corners c = rect.WorldCorners();
    std::vector<uint32_t> out;
    for (int y = static_cast<int>(c.points[0].y); y < static_cast<int>(c.points[1].y); ++y)
        for (int x = static_cast<int>(c.points[0].x); x < static_cast<int>(c.points[3].x); ++x) {
            const Platform::Color p = window.PixelAt(x, y);
            out.push_back(static_cast<uint32_t>(p.r * 255) << 16 | static_cast<uint32_t>(p.g * 255) << 8 |
                          static_cast<uint32_t>(p.b * 255));
        }
    return out;
}

// The source tree's shipped folder and the build's pictures and sounds.
inline void UseContent() {
    Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
    Platform::Art::ArtLibrary::SetGeneratedFolder(BREVANE_ART_DIR);
}

// Takes in what the display sends a new window (mapping, the pointer's enter and motion), so the
// events a test pushes are the only input that follows.
inline void SettleWindow(Platform::Sdl::DesktopWindow& window) {
    for (int i = 0; i < 10; ++i) {
        window.PumpEvents();
        SDL_Delay(10);
    }
}

// The drawn texts under a root that do not fit their rectangles as the window lays them out: a
// word wider than the box, or more lines than its height holds. Each with its words and why.
inline std::vector<std::string> TextsOutgrowingTheirBoxes(const Platform::Sdl::DesktopWindow& window,
                                                           const Platform::SceneObject* root) {
    std::vector<std::string> out;
    for (const auto& object : Platform::SceneObject::ActiveObjectsSnapshot()) {
        if (object.get() != root && !object->IsChildOf(root)) continue;
        for (const Platform::Text* text : object->GetBehaviours<Platform::Text>()) {
            if (!IsDrawn(*text)) continue;
            const Platform::Corners c = text->Rect().WorldCorners();
            const float width = c.points[3].x - c.points[0].x, height = c.points[1].y - c.points[0].y;
            const Platform::Vector2 size = text->Rect().Size();
            if (width <= 0.0f || height <= 0.0f || size.x <= 0.0f) continue;
            TTF_Font* font = window.SceneRenderer()->Font(static_cast<int>(text->fontSize * width / size.x + 0.5f), false);
            if (!font) continue;
            const std::string plain = text->PlainText();
            int lines = 0;
            float widest = 0.0f;
            std::size_t at = 0;
            while (at <= plain.size()) {
                const std::size_t end = std::min(plain.find('\n', at), plain.size());
                std::istringstream words(plain.substr(at, end - at));
                std::string word, line;
                ++lines;
                while (words >> word) {
                    const std::string longer = line.empty() ? word : line + " " + word;
                    int w = 0, h = 0;
                    TTF_SizeUTF8(font, longer.c_str(), &w, &h);
                    if (text->wordWrapping && static_cast<float>(w) > width && !line.empty()) {
                        ++lines;
                        line = word;
                        TTF_SizeUTF8(font, line.c_str(), &w, &h);
                    } else {
                        line = longer;
                    }
                    widest = std::max(widest, static_cast<float>(w));
                }
                at = end + 1;
            }
            const float tall = static_cast<float>(lines - 1) * static_cast<float>(TTF_FontLineSkip(font)) +
                               static_cast<float>(TTF_FontHeight(font));
            if (widest > width + 1.0f)
                out.push_back("\"" + plain + "\" is " + std::to_string(static_cast<int>(widest)) + " px wide in a box of " +
                              std::to_string(static_cast<int>(width)));
            else if (tall > height * 1.25f + 1.0f)
                out.push_back("\"" + plain + "\" takes " + std::to_string(lines) + " lines, " +
                              std::to_string(static_cast<int>(tall)) + " px, in a box " +
                              std::to_string(static_cast<int>(height)) + " px high");
        }
    }
    return out;
}

// Saves the frame beside the test output, for a person to look at; what it shows must read as
// finished texts.
inline void KeepScreenshot(const Platform::Sdl::DesktopWindow& window, const std::string& name) {
    ExpectFinishedTexts(name);
    const std::filesystem::path folder = BREVANE_DESKTOP_OUTPUT_DIR;
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(window.SaveScreenshot(folder / (name + ".png")));
}

// Points SDL's disk audio driver at a fresh output file named after the running test; the driver
// writes a buffer every 5 ms, several times faster than real time.
inline std::filesystem::path UseDiskAudioFile() {
    const std::filesystem::path file =
        std::filesystem::path(BREVANE_DESKTOP_OUTPUT_DIR) /
        (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".raw");
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "5", 1);
    return file;
}

// The loudest 16-bit sample the driver wrote between two byte offsets of its output.
inline int OutputPeak(const std::filesystem::path& file, std::uintmax_t from = 0,
                      std::uintmax_t to = std::numeric_limits<std::uintmax_t>::max()) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    to = std::min<std::uintmax_t>(to, bytes.size());
    int peak = 0;
    for (std::uintmax_t i = from & ~std::uintmax_t{1}; i + 1 < to; i += 2) {
        const auto s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

// A window of a given size over a fresh platform, with the build's pictures.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        UseContent();
        Open();
    }
    void TearDown() override {
        window.Close();
        Platform::Engine::Reset();
    }
    void Open() {
        std::string error;
        ASSERT_TRUE(window.Open({kWidth, kHeight, false}, error)) << error;
        SettleWindow(window);
    }
    // A root canvas at scale 1 that takes the pointer.
    static Platform::SceneObject* Canvas(const char* name = "Canvas", int sortingOrder = 0) {
        auto* root = Platform::SceneObject::Create(name);
        root->AddBehaviour<Platform::Canvas>()->sortingOrder = sortingOrder;
        root->AddBehaviour<Platform::GraphicRaycaster>();
        return root;
    }
    void Keep(const std::string& name) { KeepScreenshot(window, name); }

    Platform::Sdl::DesktopWindow window;
};

} // namespace DesktopTest
