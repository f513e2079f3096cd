#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/art/art_library.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/widgets.h"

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

// Saves the frame beside the test output, for a person to look at.
inline void KeepScreenshot(const Platform::Sdl::DesktopWindow& window, const std::string& name) {
    const std::filesystem::path folder = BREVANE_DESKTOP_OUTPUT_DIR;
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(window.SaveScreenshot(folder / (name + ".png")));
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
