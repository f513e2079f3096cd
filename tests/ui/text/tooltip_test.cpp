/*
 * Drives tooltips as a player would: pointer events are injected, frames are stepped, and the
 * tests read the window's state, title, place and transparency. The fixture builds one shared
 * window and two icons, one opened by a tap and one by a hold. An icon hands its texts to the
 * window's controller, which fills in the title, places the window by the finger and runs the show
 * animation. Input takes effect during the following steps, so each injection is followed by
 * frames before anything is checked.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "interfaces/api/translations.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/widgets.h"
#include "tests/support/game_state.h"
#include "tests/support/translation_table.h"
#include "ui/text/tooltip.h"
#include "ui/text/tooltip_controller.h"

namespace {

using Brevane::UI::Tooltip;
using Brevane::UI::TooltipController;
using Platform::SceneObject;
using Platform::Vector2;

// An exact binary fraction, so summed steps carry no rounding error into the time limits.
constexpr float kDt = 1.0f / 64;

// Resets the game state on both sides of a test and keeps the controller and both icons at hand.
// The two icons differ in name, position and opening type, while their texts are the same.
class TooltipTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        Brevane::Translations::Set(std::make_shared<TestSupport::TranslationTable>(
            std::map<std::string, std::string>{{"tip.title", "Title"}, {"tip.text", "Text"}}));
        Platform::ScopedSceneBuild build;
        Brevane::UI::TooltipLayout layout;
        // Without this match, points taken from rectangles and points injected as touches would be
        // in different units.
        layout.referenceResolution = Platform::Screen::Size(); // canvas units are pixels
        controller = Brevane::UI::BuildTooltipWindow(layout);
        SceneObject* icons = SceneObject::Create("Icons");
        icons->AddBehaviour<Platform::Canvas>();
        icons->AddBehaviour<Platform::GraphicRaycaster>();
        tap = Icon(icons, "Tap", {-300, 0}, Brevane::UI::TooltipType::OnTap);
        hold = Icon(icons, "Hold", {300, 0}, Brevane::UI::TooltipType::OnHold);
    }
    void TearDown() override { TestSupport::ResetGameState(); }

    static Tooltip* Icon(SceneObject* parent, const char* name, Vector2 position, Brevane::UI::TooltipType type) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->Rect().anchoredPosition = position;
        o->AddBehaviour<Platform::Image>();
        auto* tooltip = o->AddBehaviour<Tooltip>();
        tooltip->type = type;
        tooltip->titleKey = "tip.title";
        tooltip->descriptionKey = "tip.text";
        return tooltip;
    }
    static Vector2 Centre(const Tooltip* t) { return t->GetSceneObject()->Rect().Position(); }
    // Reads the animator's state, which is not the same as visibility: the transparency has a test
    // of its own below.
    bool Shown() const { return controller->animator->CurrentState() == TooltipController::SHOW; }
    std::string Title() const { return controller->ui->titleText->textMesh->GetText(); }

    TooltipController* controller = nullptr;
    Tooltip* tap = nullptr;
    Tooltip* hold = nullptr;
};

TEST_F(TooltipTest, ATapOpensTheWindowByTheFingerAndTheNextTouchClosesIt) {
    Platform::Time::SetTimeScale(0.0f); // real time: tooltips open in a paused battle
    // One step before the first input lets the freshly built scene run a frame.
    Platform::Engine::Step(kDt);
    const Vector2 point = Centre(tap);
    Platform::Input::InjectTap(point);
    Platform::Engine::StepFrames(8, kDt);
    EXPECT_TRUE(Shown()) << "the very first tap opens it";
    EXPECT_EQ(Title(), "Title");
    // The place is compared with what GetPosition gives for the same finger point, so this checks
    // that the window was really moved there; the numbers themselves are tested at the end.
    const Vector2 placed = controller->movablePart->Rect().Position();
    const Vector2 expected = controller->GetPosition(point);
    EXPECT_FLOAT_EQ(placed.x, expected.x);
    EXPECT_FLOAT_EQ(placed.y, expected.y);
    EXPECT_GT(placed.y, point.y) << "above the finger where it fits";

    Platform::Engine::StepFrames(16, kDt);
    // The press alone closes the window; no release is sent.
    Platform::Input::InjectPointerDown({50, 50});
    Platform::Engine::StepFrames(2, kDt);
    EXPECT_FALSE(Shown());
}

// The window rests between openings; each opening is still closed by the touch after it.
TEST_F(TooltipTest, EveryOpeningClosesAtTheNextTouchHoweverLongTheWindowRested) {
    Platform::Engine::Step(kDt);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Platform::Input::InjectTap(Centre(tap));
        Platform::Engine::StepFrames(24, kDt);
        ASSERT_TRUE(Shown());
        // Almost half a second without input, to show that a tap tooltip has no time limit.
        Platform::Engine::StepFrames(30, kDt);
        EXPECT_TRUE(Shown()) << "open until a touch";
        Platform::Input::InjectPointerDown({50, 50});
        Platform::Engine::StepFrames(2, kDt);
        EXPECT_FALSE(Shown());
        // The finger must be lifted before the next round, so that its tap starts as a new touch.
        // The release and the rest of nearly a second must not reopen the window.
        Platform::Input::InjectPointerUp({50, 50});
        Platform::Engine::StepFrames(60, kDt);
        EXPECT_FALSE(Shown());
    }
}

TEST_F(TooltipTest, ATouchWithNoWindowShownLeavesTheWindowInvisible) {
    Platform::Engine::StepFrames(40, kDt);
    const Platform::Graphic* window = controller->movablePart->Children().front()->GetBehaviour<Platform::Graphic>();
    ASSERT_NE(window, nullptr);
    // Asserted as the starting point: if the window were visible already, the checks below would
    // say nothing about the touch.
    ASSERT_EQ(window->color.a, 0.0f);
    // A touch anywhere closes the window, but a window already closed must not fade out again
    // from full sight.
    Platform::Input::InjectPointerDown({50, 50});
    // Checked on every frame, because a wrongly started fade ends at 0 again and a single look at
    // the end would miss it.
    for (int frame = 0; frame < 8; ++frame) {
        Platform::Engine::Step(kDt);
        EXPECT_EQ(window->color.a, 0.0f) << "frame " << frame;
    }
    Platform::Input::InjectPointerUp({50, 50});
    Platform::Engine::StepFrames(4, kDt);
    EXPECT_EQ(window->color.a, 0.0f);
}

TEST_F(TooltipTest, AHoldOpensAfterThreeTenthsAndClosesWhenTheFingerLifts) {
    Platform::Engine::Step(kDt);
    Platform::Input::InjectPointerDown(Centre(hold));
    // 13 frames are 0.203 s, short of the 0.3 s limit. The 32 frames after the release go well
    // past it, so a timer left running would open the window.
    Platform::Engine::StepFrames(13, kDt); // 0.2 s
    Platform::Input::InjectPointerUp(Centre(hold));
    Platform::Engine::StepFrames(32, kDt);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Title(), "") << "an early release shows nothing";

    Platform::Input::InjectPointerDown(Centre(hold));
    Platform::Engine::StepFrames(10, kDt);
    // The texts are swapped 0.156 s into the hold, with the title now taken from "tip.text". The
    // title "Text" shows that they are read when the hold completes, not when the finger goes
    // down.
    hold->Set({"tip.text", std::nullopt}, {"tip.title", std::nullopt});
    // 28 frames in all are 0.4375 s. The limit is passed at the 20th frame, which leaves eight for
    // the window to open.
    Platform::Engine::StepFrames(18, kDt); // past 0.3 s and the resize wait
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Title(), "Text") << "the texts held when the hold ended";
    Platform::Input::InjectPointerUp(Centre(hold));
    Platform::Engine::StepFrames(2, kDt);
    EXPECT_FALSE(Shown());
}

TEST_F(TooltipTest, TheWindowGoesWhereItFitsOrIntoACorner) {
    // A 520 x 260 window, 20 from the finger and from the edges, leaning 40 over the finger.
    struct Case {
        const char* name;
        Vector2 point;
        Vector2 window;
        // The window's centre in pixels, as GetPosition returns it.
        Vector2 expected;
    };
    // Above: 500 + 20 + 130 = 650. Below: 1900 - 20 - 130 = 1750, with the right edge 40 past the
    // finger, 540 + 40 - 260 = 320. Pushed from the left: 21 + 260 = 281. Oversized windows start
    // 120 in from the nearest screen corner: 120 + 1000 = 1120 and 120 + 1500 = 1620, or on a 1080
    // x 1920 screen 1080 - 120 - 1000 = -40 and 1920 - 120 - 1500 = 300.
    const Case cases[] = {
        {"room above", {540, 500}, {520, 260}, {540, 650}},
        {"at the top edge it goes below", {540, 1900}, {520, 260}, {320, 1750}},
        {"at the left edge it is pushed right, 21 from the edge", {100, 500}, {520, 260}, {281, 650}},
        {"at the right edge it is pushed left", {1000, 500}, {520, 260}, {799, 650}},
        {"larger than the screen: from the nearest corner", {100, 100}, {2000, 3000}, {1120, 1620}},
        {"larger than the screen at the top right", {1000, 1800}, {2000, 3000}, {-40, 300}},
    };
    for (const Case& c : cases) {
        // The size is set by hand, so the placement is tested without opening the window or
        // depending on the length of its texts.
        controller->ui->sizeRect->Rect().sizeDelta = c.window;
        const Vector2 p = controller->GetPosition(c.point);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.name;
    }
}

} // namespace
