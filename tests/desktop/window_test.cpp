/*
 * Drives a live SDL window through the fixture. The tests push SDL events or build scene objects,
 * let the window run a frame, then check the recorded pointer events, the screen size or the drawn
 * pixels. SDL counts mouse and finger heights from the top, while the scene, the recorder and
 * PixelAt count from the bottom, so expected heights are flipped against kHeight. Pixel tests
 * follow one order: Advance, read the pixels, then Present.
 */
#include <vector>

#include "platform/application.h"
#include "platform/input.h"
#include "platform/settings_store.h"
#include "tests/desktop/desktop_fixture.h"

namespace DesktopTest {
namespace {

using Platform::SceneObject;
using Platform::Vector2;

// Notes the pointer events that reach it, in screen pixels.
struct Recorder : Platform::BehaviourOf<Recorder>, Platform::IPointerDownHandler, Platform::IDragHandler,
                  Platform::IPointerUpHandler {
    // One entry per event in order of arrival: 'd' for down, 'm' for a drag, 'u' for up. The tests
    // compare the list or its length, so an extra or repeated event fails them as surely as a lost
    // one.
    std::vector<std::pair<char, Vector2>> seen;
    void OnPointerDown(const Platform::PointerEventData& d) override { seen.push_back({'d', d.position}); }
    void OnDrag(const Platform::PointerEventData& d) override { seen.push_back({'m', d.position}); }
    void OnPointerUp(const Platform::PointerEventData& d) override { seen.push_back({'u', d.position}); }
};

class WindowTest : public WindowFixture {
protected:
    // Anchors on opposite corners with no added size stretch the pad over its whole parent, so a
    // press at any point of the window reaches the recorder. It sits under Canvas(), and a test
    // that destroys that parent takes the pad with it.
    Recorder* FullScreenRecorder() {
        SceneObject* pad = SceneObject::Create("Pad", Canvas());
        pad->Rect().anchorMin = {0, 0};
        pad->Rect().anchorMax = {1, 1};
        pad->Rect().sizeDelta = {0, 0};
        pad->AddBehaviour<Platform::Image>()->color = {0.2f, 0.2f, 0.2f, 1};
        return pad->AddBehaviour<Recorder>();
    }
};

// The SDL window and Platform::Screen have to agree on the size, since the other tests turn points
// into pixels with kWidth and kHeight.
TEST_F(WindowTest, OpensAtTheGivenSizeAsTheScreen) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window.Window(), &w, &h);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_EQ(Platform::Screen::Width(), kWidth);
    EXPECT_EQ(Platform::Screen::Height(), kHeight);
    EXPECT_STREQ(SDL_GetWindowTitle(window.Window()), "Brevane");
    EXPECT_TRUE(SDL_GetWindowFlags(window.Window()) & SDL_WINDOW_RESIZABLE);
}

TEST_F(WindowTest, ClosingTheWindowQuitsWithTheSettingsSaved) {
    // The test keeps its own share of the backend, so it can still read the counters after the
    // quit has gone through.
    auto store = std::make_shared<Platform::MemorySettingsBackend>();
    Platform::SettingsStore::UseBackend(store);
    Platform::SettingsStore::SetInt("Settings_MusicVolume", 40);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL copies the event into its queue; it takes effect in the next Frame, just like a real
    // click on the close button.
    SDL_PushEvent(&quit);
    window.Frame(kDt);
    EXPECT_TRUE(window.QuitRequested());
    EXPECT_TRUE(Platform::Application::IsQuitting());
    EXPECT_EQ(Platform::Application::Recording()->quitCount, 1);
    // This is the total since the store was made: SetInt must not save by itself, and the quit
    // must save once, not twice.
    EXPECT_EQ(store->saveCount, 1);
    EXPECT_EQ(store->saved.count("Settings_MusicVolume"), 1u);
}

TEST_F(WindowTest, ADragArrivesAsDownMovesAndUpAtScreenPoints) {
    Recorder* pad = FullScreenRecorder();
    window.Frame(kDt);
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushMouse(SDL_MOUSEMOTION, 30, 40);
    PushMouse(SDL_MOUSEMOTION, 60, 90);
    PushMouse(SDL_MOUSEBUTTONUP, 70, 100);
    window.Frame(kDt);
    // A height of 20 from the top becomes kHeight - 20 from the bottom. All four events were
    // queued before a single frame, so the two moves must arrive one by one and not be merged into
    // the last.
    const std::vector<std::pair<char, Vector2>> expected{{'d', {10, kHeight - 20}},
                                                         {'m', {30, kHeight - 40}},
                                                         {'m', {60, kHeight - 90}},
                                                         {'u', {70, kHeight - 100}}};
    EXPECT_EQ(pad->seen, expected);
    // After the release the pointer stays where it was let go; only the held state ends.
    EXPECT_EQ(Platform::Input::PointerPosition(), (Vector2{70, kHeight - 100}));
    EXPECT_FALSE(Platform::Input::IsPointerHeld());
}

TEST_F(WindowTest, MouseEventsMadeFromTouchesAndOtherButtonsAreIgnored) {
    Recorder* pad = FullScreenRecorder();
    // SDL also makes mouse events out of touches and marks them with SDL_TOUCH_MOUSEID. Taking
    // them as well as the finger events would count one touch twice.
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID);
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&right);
    window.Frame(kDt);
    EXPECT_TRUE(pad->seen.empty());

    // The first finger is the pointer, in pixels from the bottom.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // Finger positions are fractions of the window from the top left, so 0.25 down the window is
    // kHeight * 0.75 from the bottom.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SDL_PushEvent(&finger);
    // The copy keeps the type and height and changes only the id and x. Had it been taken, a
    // second 'd' at kWidth * 0.1 would show up.
    SDL_Event second = finger;
    second.tfinger.fingerId = 8;
    second.tfinger.x = 0.1f;
    SDL_PushEvent(&second); // a second finger is not the pointer
    // The same event with id 7 is sent again as a lift, so it ends the press that this finger
    // began; finger 8 is never lifted.
    finger.type = SDL_FINGERUP;
    SDL_PushEvent(&finger);
    window.Frame(kDt);
    const std::vector<std::pair<char, Vector2>> expected{{'d', {kWidth * 0.5f, kHeight * 0.75f}},
                                                         {'u', {kWidth * 0.5f, kHeight * 0.75f}}};
    EXPECT_EQ(pad->seen, expected);
}

TEST_F(WindowTest, LosingFocusOrLeavingMidPressReleasesAtTheLastPoint) {
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_LEAVE}) {
        Recorder* pad = FullScreenRecorder();
        PushMouse(SDL_MOUSEBUTTONDOWN, 50, 50);
        PushMouse(SDL_MOUSEMOTION, 80, 120);
        window.Frame(kDt);
        EXPECT_TRUE(Platform::Input::IsPointerHeld());
        // No button-up has come yet, so the release must be made up from the last known point,
        // (80, 120), which reads as kHeight - 120.
        PushWindowEvent(event);
        PushMouse(SDL_MOUSEBUTTONUP, 200, 200); // comes too late: the press is over
        window.Frame(kDt);
        // Down, one move and one up. A fourth entry would mean that the late button-up at (200,
        // 200) was delivered too.
        ASSERT_EQ(pad->seen.size(), 3u);
        EXPECT_EQ(pad->seen.back(), (std::pair<char, Vector2>{'u', {80, kHeight - 120}}));
        EXPECT_FALSE(Platform::Input::IsPointerHeld());
        // Takes down the canvas together with the pad, so the second pass starts with a recorder
        // of its own and nothing left over from this one.
        SceneObject::Destroy(pad->GetSceneObject()->Parent());
        window.Frame(kDt);
    }
}

TEST_F(WindowTest, AResizeChangesTheScreenAndACornerImageStaysInItsCorner) {
    SceneObject* corner = SceneObject::Create("Corner", Canvas());
    // Anchors and pivot all at the top right pin the image's own corner to that of the screen, and
    // its 40 by 40 pixels reach left and down from there.
    corner->Rect().anchorMin = corner->Rect().anchorMax = corner->Rect().pivot = {1, 1};
    corner->Rect().sizeDelta = {40, 40};
    corner->AddBehaviour<Platform::Image>()->color = Hex(0x20c040);
    window.Advance(kDt);
    EXPECT_TRUE(Near(window.PixelAt(kWidth - 5, kHeight - 5), Hex(0x20c040)));
    window.Present();

    SDL_SetWindowSize(window.Window(), 420, 700);
    // The window system may apply the new size some time later. The loop gives it up to 100 frames
    // with 10 ms pauses, about a second, and stops as soon as the width is right; the asserts
    // below catch a timeout.
    for (int i = 0; i < 100 && Platform::Screen::Width() != 420; ++i) {
        window.Frame(kDt);
        SDL_Delay(10);
    }
    ASSERT_EQ(Platform::Screen::Width(), 420);
    ASSERT_EQ(Platform::Screen::Height(), 700);
    window.Advance(kDt);
    EXPECT_TRUE(Near(window.PixelAt(415, 695), Hex(0x20c040)));
    // In a 420 by 700 window the image covers x from 380 to 420 and y from 660 to 700, so this
    // point lies just inside its lower left corner and shows that the size stayed 40.
    EXPECT_TRUE(Near(window.PixelAt(381, 661), Hex(0x20c040)));
    EXPECT_FALSE(Near(window.PixelAt(kWidth - 5, kHeight - 5), Hex(0x20c040))); // where it was
    Keep("resized-corner");
    window.Present();
}

TEST_F(WindowTest, ImagesAreTintedRotatedAndMissingPicturesDrawnMagenta) {
    SceneObject* root = Canvas();
    SceneObject* plain = SceneObject::Create("Plain", root);
    plain->Rect().anchoredPosition = {-100, 200};
    plain->Rect().sizeDelta = {60, 20};
    plain->Rect().rotation = 90; // stands up: 20 wide, 60 tall
    plain->AddBehaviour<Platform::Image>()->color = Hex(0x3060f0);
    SceneObject* tinted = SceneObject::Create("Tinted", root);
    tinted->Rect().anchoredPosition = {100, 200};
    auto* white = tinted->AddBehaviour<Platform::Image>();
    // A white picture times the tint gives the tint itself, so the pixel can be compared with the
    // plain colour.
    white->sprite = Platform::Art::ArtLibrary::GetSprite("white");
    white->color = Hex(0xf08020);
    SceneObject* missing = SceneObject::Create("Missing", root);
    missing->Rect().anchoredPosition = {0, -200};
    missing->AddBehaviour<Platform::Image>()->sprite = Platform::Art::ArtLibrary::GetSprite("no-such-picture");
    window.Advance(kDt);
    const int cx = kWidth / 2, cy = kHeight / 2;
    // 25 above the centre is inside the turned image, which reaches 30 up, but outside an unturned
    // one, which reaches only 10.
    EXPECT_TRUE(Near(window.PixelAt(cx - 100, cy + 225), Hex(0x3060f0)));
    // The reverse check: 25 to the left would be inside the unturned image, 30 each way, but is
    // outside the turned one, 10 each way.
    EXPECT_FALSE(Near(window.PixelAt(cx - 125, cy + 200), Hex(0x3060f0)));
    EXPECT_TRUE(Near(window.PixelAt(cx + 100, cy + 200), Hex(0xf08020)));
    EXPECT_TRUE(Near(window.PixelAt(cx, cy - 200), Hex(0xff00ff)));
    Keep("images");
    window.Present();
}

TEST_F(WindowTest, FilledImagesAreCutByTheirFillAmount) {
    SceneObject* root = Canvas();
    auto add = [&](const char* name, Vector2 at, Platform::Image::FillMethod method, int origin) {
        SceneObject* o = SceneObject::Create(name, root);
        o->Rect().anchoredPosition = at;
        o->Rect().sizeDelta = {100, 100};
        auto* image = o->AddBehaviour<Platform::Image>();
        image->color = Hex(0xe0e0e0);
        image->type = Platform::Image::Type::Filled;
        image->fillMethod = method;
        image->fillOrigin = origin;
        // With sides of 100, a quarter leaves a strip 25 pixels wide for the straight fills and
        // one quadrant for the radial one.
        image->SetFillAmount(0.25f);
        return image;
    };
    add("Left", {-90, 150}, Platform::Image::FillMethod::Horizontal, 0);
    add("Top", {90, 150}, Platform::Image::FillMethod::Vertical, 1);
    add("Radial", {0, -150}, Platform::Image::FillMethod::Radial360, 2);
    window.Advance(kDt);
    const int cx = kWidth / 2, cy = kHeight / 2;
    const Platform::Color on = Hex(0xe0e0e0);
    // Left origin: the left quarter.
    EXPECT_TRUE(Near(window.PixelAt(cx - 90 - 40, cy + 150), on));
    // The image starts at cx - 140 and its filled strip ends at cx - 115, so cx - 130 is lit and
    // cx - 100 is not.
    EXPECT_FALSE(Near(window.PixelAt(cx - 90 - 10, cy + 150), on));
    // Top origin: the top quarter.
    EXPECT_TRUE(Near(window.PixelAt(cx + 90, cy + 150 + 40), on));
    // The top edge is at cy + 200 and the strip ends at cy + 175, so cy + 190 is lit and cy + 160
    // is not.
    EXPECT_FALSE(Near(window.PixelAt(cx + 90, cy + 150 + 10), on));
    // From the top, clockwise, a quarter turn: the top-right quarter only.
    EXPECT_TRUE(Near(window.PixelAt(cx + 30, cy - 150 + 30), on));
    // A fill running the other way round from the top would light this top-left quadrant instead.
    EXPECT_FALSE(Near(window.PixelAt(cx - 30, cy - 150 + 30), on));
    EXPECT_FALSE(Near(window.PixelAt(cx + 30, cy - 150 - 30), on));
    Keep("fills");
    window.Present();
}

TEST_F(WindowTest, LinesAndBurstsAreDrawn) {
    auto* line = SceneObject::Create("Beam")->AddBehaviour<Platform::LineRenderer>();
    line->positions = {{20, 100}, {kWidth - 20.0f, 100}};
    line->startWidth = line->endWidth = 10;
    line->startColor = line->endColor = Hex(0x40e0ff);
    auto* fx = SceneObject::Create("Burst")->AddBehaviour<Platform::ParticleEffect>();
    fx->GetSceneObject()->Rect().SetPosition({kWidth * 0.5f, kHeight * 0.5f});
    fx->Play();
    window.Advance(kDt);
    EXPECT_TRUE(Near(window.PixelAt(kWidth / 2, 100), Hex(0x40e0ff)));
    // A width of 10 around y = 100 covers 95 to 105, so 110 is clear of the beam.
    EXPECT_FALSE(Near(window.PixelAt(kWidth / 2, 110), Hex(0x40e0ff)));
    int lit = 0;
    // Counts bright pixels by adding one for each that passes the three limits. The beam has a
    // channel of only 0x40, below both 200 and 120, so it cannot raise the count.
    for (uint32_t p : window.ReadPixels()) lit += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 120;
    EXPECT_GT(lit, 50); // the sparks
    Keep("line-and-burst");
    window.Present();
}

} // namespace
} // namespace DesktopTest
