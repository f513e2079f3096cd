/*
 * Plays holds, swipes and taps over two hexes and checks how the skill circle, the unit panel and
 * the looks of the touched hex answer together. The fixture wires these views by hand under one
 * canvas and gives them the same input, so a single injected press reaches them all. Timing is
 * counted in frames: a hold is recognised on the 33rd, and the circle needs four more to reach the
 * hex, after which the game freezes. A release undoes this, and the ring travels back to its rest
 * place. The game's time scale is shared state, so a test that sets it by hand also puts it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/unit_kind_markers.h"
#include "ecs/engine/time_controller.h"
#include "platform/time.h"
#include "tests/ui/battle/input/input_fixture.h"
#include "ui/battle/input/circle_input_ui_controller.h"
#include "ui/battle/input/unit_info_ui_controller.h"

namespace {

using namespace InputTest;
using Brevane::CircleInputUIController;
using Brevane::PlayerHexTargetUIController;
using Brevane::UnitInfoUIController;

// The circle and the unit panel over two hexes, one with a unit and one empty.
class SkillCircleTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        unit = MakeUnit("knight");
        empty = MakeUnit("empty");
        // The empty hex still has a unit entity behind it, marked as empty. Code that only checked
        // for a missing unit would take it for a real one.
        empty->Add<Brevane::EmptyUnitComponent>();
        hex = MakeHex({300, 300}, unit);
        emptyHex = MakeHex({600, 300}, empty);
        looks = AddLooks(hex);
        emptyLooks = AddLooks(emptyHex);
        // The 2 is a marker: the tests find it again on the panel's own position component, which
        // shows that the panel took over the place of the held hex.
        hex.Object()->AddBehaviour<Brevane::UnitUIPositionComponent>()->x = 2;
        BuildViews();
        Frames(1);
    }

    void BuildViews() {
        // The build scope stays open until the function returns, so the references are all in
        // place before the fixture runs its first frame.
        Platform::ScopedSceneBuild build;

        SceneObject* circleObject = SceneObject::Create("SkillCircle", canvasObject);
        rest = SceneObject::Create("CircleRest", canvasObject);
        rest->Rect().SetPosition({540, 100});
        circle = circleObject->AddBehaviour<CircleInputUIController>();
        circle->animator = circleObject->AddBehaviour<Platform::Animator>();
        circle->skillCirclePosition = rest;
        circle->movablePart = SceneObject::Create("Ring", circleObject);
        // The ring starts at exactly the rest place, so any movement seen later comes from a
        // gesture or a hint.
        circle->movablePart->Rect().SetPosition({540, 100});
        auto* timer = circleObject->AddBehaviour<Pellwick::CurveTimer>();
        // A straight curve from 0 to 1 makes the distance covered proportional to the time passed.
        // With a duration of four frames, the ring is a quarter of the way along after one.
        timer->curve = Platform::AnimationCurve::Linear(0, 0, 1, 1);
        timer->isUnscaledTime = true; // the circle moves while the game is held
        circle->curveTimer = timer;
        circle->moveDuration = 4 * kDt;
        circle->input = input;

        SceneObject* panelObject = SceneObject::Create("UnitInfo", canvasObject);
        panel = panelObject->AddBehaviour<UnitInfoUIController>();
        panel->objectToToggle = SceneObject::Create("Panel", panelObject);
        // The same object is both toggled and moved, so the tests read visibility and place from
        // one spot.
        panel->objectToMove = panel->objectToToggle;
        panel->unitUIPositionComponent = panelObject->AddBehaviour<Brevane::UnitUIPositionComponent>();
        panel->input = input;
        panel->infoOffset = 150;
        panel->objectToToggle->SetActive(false);
    }

    struct Looks {
        PlayerHexTargetUIController* view = nullptr;
        Platform::Text* plain = nullptr;
        Platform::Text* targeted = nullptr;
        Platform::Text* stacks = nullptr;
        bool Touch() const { return view->animator->GetBool("Touch"); }
        bool Hint() const { return view->animator->GetBool("CircleHint"); }
        bool Swipe() const { return view->animator->GetBool("SwipeHint"); }
        // Raised means that the canvas order differs from its default, whatever the order is.
        bool Raised() const { return !view->canvasOrderSwitcher->IsDefault(); }
    };
    static Looks AddLooks(const Hex& h) {
        Looks l;
        SceneObject* o = h.Object();
        l.view = o->AddBehaviour<PlayerHexTargetUIController>();
        l.view->animator = o->AddBehaviour<Platform::Animator>();
        l.view->canvasOrderSwitcher = o->AddBehaviour<Brevane::CanvasOrderSwitcher>();
        l.plain = SceneObject::Create("Health", o)->AddBehaviour<Platform::Text>();
        l.targeted = SceneObject::Create("HealthTargeted", o)->AddBehaviour<Platform::Text>();
        l.stacks = SceneObject::Create("Stacks", o)->AddBehaviour<Platform::Text>();
        l.view->healthText = l.plain;
        l.view->healthTextTargeted = l.targeted;
        l.view->buffsStacks = {l.stacks};
        return l;
    }

    // infoOffset above the hex, in the hex rectangle's units.
    Vector2 PanelPlace() const { return hex.Object()->Rect().anchoredPosition + Vector2{0, 150}; }
    bool Frozen() const { return Platform::Time::TimeScale() == 0.0f; }
    Vector2 Ring() const { return circle->CurrentPosition(); }
    // The pointer goes down once and then simply stays there. The default of 40 frames covers the
    // 33 until the hold is seen and the four of the circle's travel, with three to spare.
    void Hold(Vector2 at, int frames = 40) {
        Input::InjectPointerDown(at);
        Frames(frames);
    }
    void Release(Vector2 at) {
        Input::InjectPointerUp(at);
        Frames(1);
    }

    EntityPtr unit, empty;
    Hex hex, emptyHex;
    Looks looks, emptyLooks;
    SceneObject* rest = nullptr;
    CircleInputUIController* circle = nullptr;
    UnitInfoUIController* panel = nullptr;
};

TEST_F(SkillCircleTest, HoldOnAUnitOpensBothAndFreezesUntilRelease) {
    Hold({300, 300}, 33); // the hold is seen on the 33rd frame
    EXPECT_TRUE(looks.Touch());
    EXPECT_TRUE(looks.Hint());
    EXPECT_TRUE(looks.Swipe());
    EXPECT_TRUE(looks.Raised());
    EXPECT_TRUE(looks.targeted->Owner().ActiveSelf());
    EXPECT_FALSE(looks.plain->Owner().ActiveSelf());
    // The stack counter is switched off as a component while its object is left alone, unlike the
    // two health texts, which swap by activating and deactivating their objects.
    EXPECT_FALSE(looks.stacks->Enabled());
    EXPECT_TRUE(circle->IsShown());
    EXPECT_EQ(circle->SelectedHex(), hex.Object());
    EXPECT_FALSE(Frozen()) << "frozen only once the circle arrives";
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(panel->objectToMove->Rect().anchoredPosition, PanelPlace());
    EXPECT_EQ(panel->unitUIPositionComponent->x, 2);

    Frames(4);
    EXPECT_EQ(Ring(), (Vector2{300, 300}));
    EXPECT_TRUE(Frozen());
    // Game time is compared exactly across twenty more frames, which shows that the clock itself
    // stands still and not just the units.
    const float gameTime = Platform::Time::GameTime();
    Frames(20);
    EXPECT_EQ(Platform::Time::GameTime(), gameTime) << "the game stands still while the circle waits";

    Release({300, 300});
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(circle->IsShown());
    EXPECT_FALSE(looks.Hint());
    EXPECT_FALSE(looks.Touch());
    EXPECT_TRUE(looks.Raised()) << "the canvas comes down when the hint animation ends";
    // The end of the hint animation is reported by hand here. Until that event arrives the canvas
    // stays raised and the plain health text stays away, even though the hint and touch flags are
    // already off.
    looks.view->OnAnimationEvent(PlayerHexTargetUIController::DEFAULT_MODE_EVENT);
    EXPECT_FALSE(looks.Raised());
    EXPECT_TRUE(looks.plain->Owner().ActiveSelf());
    EXPECT_FALSE(panel->IsVisible());
    // With the frame that the release took, these four are enough for the ring's four-frame way
    // back.
    Frames(4);
    EXPECT_EQ(Ring(), (Vector2{540, 100})) << "back at its rest place";
}

TEST_F(SkillCircleTest, StateTable) {
    struct Case {
        const char* what;
        Vector2 down;
        int frames;
        Vector2 up;
        bool locked;
        bool circleShownWhileDown, panelShownWhileDown, touchWhileDown;
        bool panelAfter;
    };
    const Case cases[] = {
        {"hold on an empty hex", {600, 300}, 40, {600, 300}, false, false, false, true, false},
        {"swipe without a hold", {300, 300}, 5, {300, 400}, false, false, false, true, false},
        {"quick tap", {300, 300}, 2, {300, 300}, false, false, false, true, false},
        {"locked input", {300, 300}, 40, {300, 300}, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        circle->IsInputControlLocked = panel->IsInputControlLocked = c.locked;
        // 0.999 serves as a tracer: close to normal speed, yet distinguishable from 1. If the
        // release writes 1 to the channel the value changes, and if it leaves the channel alone
        // 0.999 survives.
        Utils::TimeController::SetTimeScale(CircleInputUIController::TIME_FACTOR_ID, 0.999f);
        Hold(c.down, c.frames);
        const Looks& touched = c.down.x == 300 ? looks : emptyLooks;
        EXPECT_EQ(circle->IsShown(), c.circleShownWhileDown);
        EXPECT_EQ(panel->IsVisible(), c.panelShownWhileDown);
        EXPECT_EQ(touched.Touch(), c.touchWhileDown);
        Release(c.up);
        EXPECT_FALSE(touched.Touch()) << "the touch look always goes";
        EXPECT_FALSE(circle->IsShown());
        EXPECT_EQ(panel->IsVisible(), c.panelAfter);
        // A release closes things when input is unlocked and the gesture was either a hold or a
        // swipe. The 40-frame hold passes by its length, the swipe by ending at y 400 instead of
        // 300. The tap of 2 frames on one spot passes neither test, and the locked case is ruled
        // out at once, so both keep 0.999.
        const bool closes = !c.locked && (c.frames > 32 || c.up.y != c.down.y);
        EXPECT_EQ(Platform::Time::TimeScale(), closes ? 1.0f : 0.999f) << "a closing release asks channel 2 for 1";
        EXPECT_EQ(circle->IsInputControlLocked, c.locked);
        // Puts the speed back to 1, so that the next case and the tests after it don't inherit the
        // tracer.
        Utils::TimeController::SetTimeScale(CircleInputUIController::TIME_FACTOR_ID, 1.0f);
    }
    // The last case of the table was the locked one, so the lock is still set here and the effect
    // of the call can be seen.
    circle->Hide();
    EXPECT_FALSE(circle->IsInputControlLocked) << "a Hide from outside clears the lock";
}

TEST_F(SkillCircleTest, APanelLeftOpenIsMovedToTheNewHold) {
    panel->IsInputControlLocked = true;
    // Opens the panel directly at a different place, so that the later checks can tell a move to
    // the held hex from a panel that merely stayed where it was.
    panel->Show({1, 1, 0}, {0, 0});
    Hold({300, 300}, 2);
    Release({300, 300});
    EXPECT_TRUE(panel->IsVisible()) << "stayed open: input was locked";
    panel->IsInputControlLocked = false;
    Hold({300, 300}, 40);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(panel->SelectedHex(), hex.Object());
    EXPECT_EQ(panel->unitUIPositionComponent->x, 2);
    EXPECT_EQ(panel->objectToMove->Rect().anchoredPosition, PanelPlace());
    Release({300, 300});
    EXPECT_FALSE(panel->IsVisible());
}

TEST_F(SkillCircleTest, AHintShownWithoutAGestureClosesAtTheNextRelease) {
    circle->ShowHintWithMove(Ring(), {300, 300}, false);
    // Five frames cover the four of the move. The circle has arrived by then, and still the game
    // runs on, unlike after a hold.
    Frames(5);
    EXPECT_TRUE(circle->IsShown());
    EXPECT_FALSE(Frozen());
    // The tap lands far from both hexes, so the release closes the circle without having touched
    // the unit it was shown for.
    Input::InjectTap({900, 1500});
    Frames(1);
    EXPECT_FALSE(circle->IsShown());
}

} // namespace
