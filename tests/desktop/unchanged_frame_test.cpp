/*
 * Checks how the renderer saves work: an unchanged scene is not drawn again, a small change is
 * redrawn in pieces, and pieces wait until they are presented. The tests let a scene settle,
 * change one thing, then compare the renderer's own report with pixels read from the window. The
 * first test uses a lone square, while the other two share StillScene, which mixes overlapping,
 * turned, masked and translucent graphics. Where pending pieces matter, Advance and Present are
 * called apart, because presenting empties the list of rectangles to show.
 */
#include <functional>
#include <vector>

#include "platform/art/art_library.h"
#include "platform/layout.h"

#include "platform/screen.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/widgets.h"
#include "tests/desktop/desktop_fixture.h"

namespace DesktopTest {
namespace {

using Platform::Color;
using Platform::SceneObject;

class UnchangedFrameTest : public WindowFixture {};

// A frame that would draw what the window already shows is not drawn again; any change to what is
// drawn draws the whole frame, and the window then shows the change.
TEST_F(UnchangedFrameTest, AFrameLikeTheLastIsNotDrawnAgainAndAnyChangeIs) {
    struct Case {
        const char* name;
        std::function<void(Platform::Image&)> change;
        // What the middle of the window must show once the change is drawn: the new colour, or the
        // background where the square no longer covers it.
        Color atCentre; // after the change
    };
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, clear{14 / 255.0f, 16 / 255.0f, 22 / 255.0f, 1};
    // The move of 200 is enough to bare the centre: the square is 100 wide, so it then covers 150
    // to 250 to the right of it.
    const Case cases[] = {
        {"recoloured", [&](Platform::Image& i) { i.color = blue; }, blue},
        {"moved away", [](Platform::Image& i) { i.Rect().anchoredPosition = {200, 0}; }, clear},
        {"hidden", [](Platform::Image& i) { i.Owner().SetActive(false); }, clear},
    };
    for (const Case& c : cases) {
        SceneObject* root = Canvas();
        SceneObject* o = SceneObject::Create("Square", root);
        o->Rect().sizeDelta = {100, 100};
        auto* image = o->AddBehaviour<Platform::Image>();
        image->color = red;
        const int x = Platform::Screen::Width() / 2, y = Platform::Screen::Height() / 2;

        // The first frame has a new square to draw and so must count as changed; the second has
        // the same content and must not.
        window.Frame(kDt);
        EXPECT_FALSE(window.SceneRenderer()->FrameUnchanged()) << c.name;
        window.Frame(kDt);
        EXPECT_TRUE(window.SceneRenderer()->FrameUnchanged()) << c.name;
        EXPECT_TRUE(Near(window.PixelAt(x, y), red)) << c.name << ": the kept picture is the drawn one";

        c.change(*image);
        window.Frame(kDt);
        EXPECT_FALSE(window.SceneRenderer()->FrameUnchanged()) << c.name;
        EXPECT_TRUE(Near(window.PixelAt(x, y), c.atCentre)) << c.name;
        // The change must count once. A frame that still reported a change here would mean the new
        // state was never taken as the one to compare with.
        window.Frame(kDt);
        EXPECT_TRUE(window.SceneRenderer()->FrameUnchanged()) << c.name;
        // Without this the old square would stay on the screen and could cover the centre in the
        // next case.
        SceneObject::Destroy(root);
    }
}

// A still scene of every kind of graphic: a sprite panel, plain squares, a text, a turned picture,
// a radial fill, a picture cut by a mask and a line.
struct StillScene {
    // These pointers refer to scene objects and don't own them. They dangle once the objects are
    // destroyed, so a case must finish with them first.
    SceneObject* root = nullptr;
    Platform::Image* square = nullptr;
    Platform::Image* turned = nullptr;
    Platform::Image* radial = nullptr;
    Platform::Image* masked = nullptr;
    Platform::Text* text = nullptr;
    Platform::LineRenderer* line = nullptr;

    // Positions are offsets from the parent's centre, so a square of 60 at {-80, 150} covers x
    // -110 to -50 and y 120 to 180.
    static SceneObject* Place(const char* name, SceneObject* parent, Platform::Vector2 at, Platform::Vector2 size) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->Rect().anchoredPosition = at;
        o->Rect().sizeDelta = size;
        return o;
    }
    explicit StillScene(SceneObject* canvas) : root(canvas) {
        auto* panel = Place("Panel", root, {0, 0}, {300, 520})->AddBehaviour<Platform::Image>();
        panel->sprite = Platform::Art::ArtLibrary::GetSprite("dialog-panel");
        square = Place("Square", root, {-80, 150}, {60, 60})->AddBehaviour<Platform::Image>();
        square->color = {1, 0, 0, 1};
        // Overlaps the square in x -90 to -50, y 140 to 180. Being half transparent, it would come
        // out wrong if a piece were blended again without first restoring what lies beneath.
        auto* under = Place("Under", root, {-60, 170}, {60, 60})->AddBehaviour<Platform::Image>();
        under->color = {0, 0.6f, 0, 0.5f};
        text = Place("Label", root, {0, 220}, {220, 40})->AddBehaviour<Platform::Text>();
        text->fontSize = 28;
        text->alignment = Platform::Text::Alignment::Center;
        text->SetText("Healing <b>42</b>");
        turned = Place("Turned", root, {70, 60}, {80, 50})->AddBehaviour<Platform::Image>();
        turned->sprite = Platform::Art::ArtLibrary::GetSprite("button");
        turned->Rect().rotation = 30;
        radial = Place("Radial", root, {-70, -60}, {90, 90})->AddBehaviour<Platform::Image>();
        radial->color = {0.9f, 0.8f, 0.2f, 1};
        radial->type = Platform::Image::Type::Filled;
        radial->fillMethod = Platform::Image::FillMethod::Radial360;
        radial->SetFillAmount(0.3f);
        // The mask reaches 60 to each side, while the picture inside spans x -20 to 80, so its
        // right 20 are cut. Moved to {-50, -30} it is cut on the left and bottom instead.
        SceneObject* view = Place("View", root, {60, -150}, {120, 80});
        view->AddBehaviour<Platform::RectMask>();
        masked = Place("Inside", view, {30, 10}, {100, 70})->AddBehaviour<Platform::Image>();
        masked->sprite = Platform::Art::ArtLibrary::GetSprite("button-secondary");
        // Created without a parent, so destroying the root does not remove the line; whoever tears
        // the scene down must destroy it as well.
        line = SceneObject::Create("Beam")->AddBehaviour<Platform::LineRenderer>();
        line->positions = {{60, 120}, {200, 150}, {300, 110}};
        line->startWidth = 6;
        line->endWidth = 2;
        line->startColor = {0.2f, 0.9f, 1, 1};
        line->endColor = {1, 1, 1, 0.6f};
    }
};

// A change after still frames draws again only where it is, and what the window then holds is,
// pixel for pixel, what drawing the whole frame gives: a changed text shows, a moved or hidden
// graphic leaves nothing where it was, what lay under it shows again.
TEST_F(UnchangedFrameTest, AChangeIsDrawnOnlyWhereItIsAndLeavesThePictureOfAWholeFrame) {
    struct Case {
        const char* name;
        std::function<void(StillScene&)> change;
    };
    // The moves onto the turned picture and the radial fill make a piece cross graphics that did
    // not change, which then have to be redrawn correctly inside that piece.
    const Case cases[] = {
        {"text changed", [](StillScene& s) { s.text->SetText("Shielded <b>7</b>"); }},
        {"text recoloured", [](StillScene& s) { s.text->color = {1, 0.5f, 0.5f, 1}; }},
        {"square moved", [](StillScene& s) { s.square->Rect().anchoredPosition = {-20, -200}; }},
        {"square moved over the turned picture", [](StillScene& s) { s.square->Rect().anchoredPosition = {40, 50}; }},
        {"square moved over the radial fill", [](StillScene& s) { s.square->Rect().anchoredPosition = {-30, -20}; }},
        {"square hidden", [](StillScene& s) { s.square->Owner().SetActive(false); }},
        {"turned picture moved", [](StillScene& s) { s.turned->Rect().anchoredPosition = {90, 20}; }},
        {"turned picture turned", [](StillScene& s) { s.turned->Rect().rotation = 75; }},
        {"radial fill grown", [](StillScene& s) { s.radial->SetFillAmount(0.85f); }},
        {"masked picture moved", [](StillScene& s) { s.masked->Rect().anchoredPosition = {-50, -30}; }},
        {"line bent", [](StillScene& s) { s.line->positions[1] = {180, 40}; }},
        {"square appears", [](StillScene& s) {
             // This graphic has no earlier place to clear. It hangs under the scene's root and so
             // goes away with it.
             auto* o = StillScene::Place("New", s.root, {100, 180}, {40, 40})->AddBehaviour<Platform::Image>();
             o->color = {0.3f, 0.3f, 1, 1};
         }},
    };
    for (const Case& c : cases) {
        StillScene scene(Canvas());
        auto* renderer = window.SceneRenderer();
        // Two frames, so that the scene is drawn and then found unchanged. Otherwise the change
        // below would be mixed up with the first drawing.
        window.Frame(kDt);
        window.Frame(kDt);
        ASSERT_TRUE(renderer->FrameUnchanged()) << c.name;
        const std::vector<uint32_t> before = window.ReadPixels();

        c.change(scene);
        // Advance without Present keeps the redrawn rectangles pending, so they can be examined
        // before they are shown.
        window.Advance(kDt);
        EXPECT_FALSE(renderer->FrameUnchanged()) << c.name;
        EXPECT_FALSE(renderer->WholeFrameToShow()) << c.name << ": only the change is drawn again";
        EXPECT_FALSE(renderer->RectsToShow().empty()) << c.name;
        const std::vector<uint32_t> drawn = window.ReadPixels();
        window.Present();
        EXPECT_TRUE(renderer->RectsToShow().empty()) << c.name << ": the pieces are shown";
        EXPECT_NE(drawn, before) << c.name << ": the change shows";

        // Forces the same, already changed scene to be drawn in full. That picture is the
        // reference for the one put together from pieces.
        renderer->Invalidate();
        window.Advance(kDt);
        EXPECT_TRUE(renderer->WholeFrameToShow()) << c.name;
        const std::vector<uint32_t> whole = window.ReadPixels();
        window.Present();
        // The loop below indexes both pictures by the first one's size, so unequal sizes must stop
        // the test here.
        ASSERT_EQ(drawn.size(), whole.size()) << c.name;
        std::size_t differ = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) differ += drawn[i] != whole[i];
        EXPECT_EQ(differ, 0u) << c.name << ": pixels unlike the whole frame's";
        // The line is outside the root, so its pointer still holds after the first call. The extra
        // frame lets the emptied window be drawn before the next scene is built.
        SceneObject::Destroy(scene.root);
        SceneObject::Destroy(&scene.line->Owner());
        window.Frame(kDt);
    }
}

// Frames drawn in pieces and not yet shown add up: the window shows every piece once it presents.
TEST_F(UnchangedFrameTest, PiecesOfFramesNotYetShownAreAllShown) {
    StillScene scene(Canvas());
    auto* renderer = window.SceneRenderer();
    window.Frame(kDt);
    window.Frame(kDt);
    const int cx = Platform::Screen::Width() / 2, cy = Platform::Screen::Height() / 2;
    const Color red{1, 0, 0, 1};
    // The point {-100, 130} lies in the square but left of the translucent picture, which starts
    // at x -90, so plain red is expected.
    ASSERT_TRUE(Near(window.PixelAt(cx - 100, cy + 130), red));
    scene.square->Rect().anchoredPosition = {-20, -200};
    window.Advance(kDt);
    EXPECT_FALSE(Near(window.PixelAt(cx - 100, cy + 130), red)) << "no trail where the square was";
    EXPECT_TRUE(Near(window.PixelAt(cx - 20, cy - 200), red));
    // Copied, because the renderer's own list grows with the next change and the two sizes are
    // compared below.
    const std::vector<SDL_Rect> first = renderer->RectsToShow();
    // The label spans y 200 to 240 and the square's old place ended at 180, so the new text needs
    // a piece of its own and the list must grow.
    scene.text->SetText("Shielded");
    window.Advance(kDt);
    const std::vector<SDL_Rect> both = renderer->RectsToShow();
    ASSERT_FALSE(first.empty());
    EXPECT_GT(both.size(), first.size());
    EXPECT_FALSE(renderer->WholeFrameToShow());
    // One Present has to cover the pieces of both frames and leave nothing pending.
    window.Present();
    EXPECT_TRUE(renderer->RectsToShow().empty());
}

} // namespace
} // namespace DesktopTest
