#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace Platform::Sdl {

class SdlRenderer;

struct WindowOptions {
    // Window size in screen points; 0: portrait 9:16 fitted to the display.
    int width = 0;
    int height = 0;
    bool vsync = true;
};

// The game's window: "Brevane", resizable, high-DPI aware. Its drawable size in pixels is
// Platform::Screen; it draws the scene tree through SdlRenderer, feeds the mouse (left button) or
// the first finger to Platform::Input as the primary pointer, and turns closing into
// Application::Quit. One window at a time.
class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window and installs its renderer; false with the reason (no display, ...).
    bool Open(const WindowOptions& options, std::string& error);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    // Handles every waiting SDL event.
    void PumpEvents();
    void HandleEvent(const SDL_Event& event);
    // Events, then one engine frame of the given real length (drawn, not yet shown).
    void Advance(float realDeltaSeconds);
    void Present();
    // Advance and Present.
    void Frame(float realDeltaSeconds) {
        Advance(realDeltaSeconds);
        Present();
    }
    // Frames until the application quits: the measured real delta (at most 0.1 s), paced by
    // Time::TargetFrameRate by the clock, vsync or not. `afterFrame` runs after each.
    void Run(const std::function<void()>& afterFrame);

    // The drawn frame, rows from the top, 0xAARRGGBB.
    std::vector<uint32_t> ReadPixels() const;
    // A pixel of the drawn frame at screen coordinates (y up from the bottom).
    Color PixelAt(int x, int yFromBottom) const;
    bool SaveScreenshot(const std::filesystem::path& file) const;

    // Screen pixels of a point given in window points (y down), as the pointer arrives.
    Vector2 ToScreen(float windowX, float windowY) const;
    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    SdlRenderer* SceneRenderer() const { return sceneRenderer_.get(); }
    bool QuitRequested() const { return quit_; }
    bool Pressed() const { return pressed_; }

private:
    void UpdateScreenSize();
    void Release();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<SdlRenderer> sceneRenderer_;
    bool vsync_ = false;
    bool videoStarted_ = false;
    bool librariesStarted_ = false;
    bool quit_ = false;
    bool pressed_ = false;
    bool fingerPressed_ = false;
    int64_t finger_ = 0;
    Vector2 last_{};
};

} // namespace Platform::Sdl
