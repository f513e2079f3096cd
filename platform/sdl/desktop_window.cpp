/*
 * Opens an SDL window with a renderer, feeds its events to Input and shows the frames the engine
 * draws. Open has to succeed before there is anything to draw or read back; from then on Run, or a
 * caller using Frame, pumps events, steps the engine and presents, in that order. Mouse and finger
 * share one pressed state and one last position, so a single press at a time reaches Input. Close
 * undoes whatever part of Open was reached, which is how Open backs out when a later stage fails.
 */
#include "platform/sdl/desktop_window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/frame_pacer.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/time.h"

namespace Platform::Sdl {
namespace {
// Upper limit for a measured frame: after a stall of 2 s the next step is given 0.1 s, not one
// huge leap.
constexpr float MAX_FRAME_SECONDS = 0.1f;
}

DesktopWindow::~DesktopWindow() { Close(); }

// A window this object opened earlier is closed first, so a second call replaces it. After a false
// return IsOpen is false too.
bool DesktopWindow::Open(const WindowOptions& options, std::string& error) {
    Close();
    // These hints keep a click from arriving as a finger too, while touches still produce mouse
    // events marked SDL_TOUCH_MOUSEID, which HandleEvent drops because it reads the finger events
    // themselves.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // Drawing in software, the frame goes to the display as it is, not through an OpenGL texture
    // that a software OpenGL would copy again.
    if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER); driver && SDL_strcasecmp(driver, "software") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // Set before the checks below, so that Close gives the subsystems back when one of them fails.
    videoStarted_ = true;
    // Without a display SDL falls back to drivers that show nothing; only asked for by name do they serve.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        error = "no display";
        Close();
        return false;
    }
    int width = options.width, height = options.height;
    // One missing dimension replaces both. A usable area of 1920x1040 gives height 936 and width
    // 526; a narrow one of 400x1000 first gives 506x900, too wide for the limit of 360, and so
    // ends as 360x640.
    if (width <= 0 || height <= 0) {
        // Portrait 9:16 within nine tenths of the display's usable area.
        SDL_Rect usable{0, 0, 1080, 1920};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        height = std::max(160, usable.h * 9 / 10);
        width = height * 9 / 16;
        if (width > usable.w * 9 / 10) {
            width = std::max(90, usable.w * 9 / 10);
            height = width * 16 / 9;
        }
    }
    window_ = SDL_CreateWindow("Brevane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("the window cannot be opened: ") + SDL_GetError();
        Close();
        return false;
    }
    const Uint32 flags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    // Second try when no driver meets the request: software drawing, asked for without vsync.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_RendererInfo info{};
    vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    // A font library that fails to start is only logged; the window still opens.
    if (TTF_Init() != 0) Log::Error(std::string("The font library does not start: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
    librariesStarted_ = true;
    sceneRenderer_ = std::make_shared<SdlRenderer>(renderer_);
    Engine::SetRenderer(sceneRenderer_);
    // Needs renderer_, since the size comes from its output and not from the window.
    UpdateScreenSize();
    quit_ = false;
    return true;
}

// Takes things down in reverse: the engine lets go of the scene renderer before the SDL renderer
// it draws with is destroyed, and that goes before its window. Each part is checked first, so a
// half-opened or already closed window is fine.
void DesktopWindow::Close() {
    if (sceneRenderer_) {
        Engine::SetRenderer(nullptr);
        sceneRenderer_.reset();
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    pressed_ = false;
    fingerPressed_ = false;
    if (librariesStarted_) {
        TTF_Quit();
        IMG_Quit();
        librariesStarted_ = false;
    }
    // Only what this window started is ended: SDL counts its users.
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        videoStarted_ = false;
    }
}

// A failed query or an empty output keeps the last good size, so layouts never see zero.
void DesktopWindow::UpdateScreenSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) Screen::SetSize(w, h);
}

// Scales window points to drawable pixels and flips y. With a 540x960 window drawn at 1080x1920,
// the point (100, 200) becomes (200, 1920 - 400) = (200, 1520).
Vector2 DesktopWindow::ToScreen(float x, float y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    return {x * sx, static_cast<float>(dh) - y * sy};
}

// Ends the press at the last known position, because losing focus or leaving the window brings no
// coordinates. Calls without a press do nothing, so two such events in a row send a single
// pointer-up.
void DesktopWindow::Release() {
    if (!pressed_) return;
    pressed_ = false;
    fingerPressed_ = false;
    Input::InjectPointerUp(last_);
}

void DesktopWindow::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        Application::Quit();
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        // One resize can bring both events; the second finds the size unchanged and raises no
        // further Resized.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateScreenSize();
            if (sceneRenderer_) sceneRenderer_->Invalidate();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            if (sceneRenderer_) sceneRenderer_->Invalidate();
            break;
        // The button may come up where this window is not told; a press left standing would block
        // the next one.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_LEAVE: Release(); break;
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            Application::Quit();
            break;
        default: break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || pressed_) break;
        pressed_ = true;
        last_ = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        Input::InjectPointerDown(last_);
        break;
    case SDL_MOUSEMOTION:
        // Motion counts only during a mouse press: there is no hovering, and the mouse cannot drag
        // a press that a finger holds.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !pressed_ || fingerPressed_) break;
        last_ = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        Input::InjectPointerMove(last_);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !pressed_ || fingerPressed_) break;
        // Stored first, as Release reports last_ and not the event's own point.
        last_ = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        Release();
        break;
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        // A flipped wheel reports the opposite sign, so -1 becomes +1 and both settings scroll
        // alike. Purely sideways scrolling leaves 0 and is not passed on.
        const float steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -static_cast<float>(e.wheel.y)
                                                                         : static_cast<float>(e.wheel.y);
        if (steps != 0.0f) Input::InjectScroll(ToScreen(static_cast<float>(x), static_cast<float>(y)), steps);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int dw = 1, dh = 1;
        if (renderer_) SDL_GetRendererOutputSize(renderer_, &dw, &dh);
        // Finger positions are fractions of the window from its top-left: (0.5, 0.25) on 1080x1920
        // gives (540, 1440).
        const Vector2 p{e.tfinger.x * static_cast<float>(dw), static_cast<float>(dh) - e.tfinger.y * static_cast<float>(dh)};
        if (e.type == SDL_FINGERDOWN) {
            if (pressed_) break; // only the first finger is the pointer
            pressed_ = true;
            fingerPressed_ = true;
            // Remembered so that moves and lifts of other fingers are ignored. A second finger
            // still down when this one lifts does not take over; only a new touch starts a press.
            finger_ = e.tfinger.fingerId;
            last_ = p;
            Input::InjectPointerDown(p);
        } else if (fingerPressed_ && e.tfinger.fingerId == finger_) {
            last_ = p;
            if (e.type == SDL_FINGERMOTION) Input::InjectPointerMove(p);
            else Release();
        }
        break;
    }
    default: break;
    }
}

void DesktopWindow::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void DesktopWindow::Advance(float dt) {
    // Pumped before the step, so that input already waiting is injected ahead of this frame's
    // update.
    PumpEvents();
    Engine::Step(dt);
}

void DesktopWindow::Present() {
    if (!renderer_) return;
    if (sceneRenderer_ && !sceneRenderer_->WholeFrameToShow()) {
        // A frame that drew nothing new leaves the picture on the screen as it is; one drawn again
        // only in pieces (software, on the window's own surface) sends only those pieces.
        const auto& rects = sceneRenderer_->RectsToShow();
        if (rects.empty()) return;
        // SDL batches drawing commands; they must reach the window's surface before its pieces are
        // sent.
        SDL_RenderFlush(renderer_);
        // If the pieces cannot be sent, control falls through to presenting the whole frame.
        if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0) {
            sceneRenderer_->Shown();
            return;
        }
    }
    SDL_RenderPresent(renderer_);
    if (sceneRenderer_) sceneRenderer_->Shown();
}

void DesktopWindow::Run(const std::function<void()>& afterFrame) {
    using Clock = FramePacer::Clock;
    auto last = Clock::now();
    // Nothing has been measured before the first frame, so it gets a nominal sixtieth of a second.
    float dt = 1.0f / 60.0f;
    FramePacer pacer;
    while (!quit_ && !Application::IsQuitting()) {
        const auto start = Clock::now();
        Frame(dt);
        if (afterFrame) afterFrame();
        // Paced by the clock even when vsync is on: many displays report it without waiting.
        const auto wait = pacer.WaitAfterFrame(start, Clock::now(), Time::TargetFrameRate());
        if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
        // Read after the sleep, so the next delta covers drawing, afterFrame and waiting together.
        const auto now = Clock::now();
        dt = std::min(MAX_FRAME_SECONDS, std::chrono::duration<float>(now - last).count());
        last = now;
    }
}

std::vector<uint32_t> DesktopWindow::ReadPixels() const {
    int w = 0, h = 0;
    // An empty vector stands for every failure, which SaveScreenshot relies on.
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return {};
    std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) return {};
    return pixels;
}

Color DesktopWindow::PixelAt(int x, int y) const {
    int w = 0, h = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || x < 0 || y < 0 || x >= w || y >= h)
        return Color::Clear();
    // SDL counts rows from the top: with h = 1920, y = 0 reads row 1919.
    SDL_Rect one{x, h - 1 - y, 1, 1};
    uint32_t p = 0;
    if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0) return Color::Clear();
    // Unpacks 0xAARRGGBB into fractions: 0x80FF0000 gives red 1 and alpha 128 / 255, about 0.5.
    return {static_cast<float>((p >> 16) & 0xFF) / 255.0f, static_cast<float>((p >> 8) & 0xFF) / 255.0f,
            static_cast<float>(p & 0xFF) / 255.0f, static_cast<float>((p >> 24) & 0xFF) / 255.0f};
}

bool DesktopWindow::SaveScreenshot(const std::filesystem::path& file) const {
    int w = 0, h = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    auto pixels = ReadPixels();
    if (pixels.empty()) return false;
    // The surface borrows the vector's memory, so pixels has to outlive it; freeing the surface
    // leaves the buffer alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

} // namespace Platform::Sdl
