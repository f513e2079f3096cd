// The fourth tutorial battle in the window: the novice Priest has won three lessons; the campaign
// button plays the fourth, whose heal over time and dispel are given with mouse drags from the
// marked hexes into their circle segments, as the finger shows them, and its phrases are ended by
// clicks on the click indicator. The kept screenshots and their pixels show the dispel's frame
// lifted above the spotlight and the finger's swipe on a hex no box covers.
#include <algorithm>
#include <cmath>
#include <string>

#include "ecs/ecs.h"
#include "presentation/ui_group_components.h"
#include "registry/nodes/battle.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "tutorial/scripted_battle/priest_fourth_tutorial_custom_logic_system.h"
#include "tutorial/scripted_battle/priest_fourth_tutorial_input_restriction_system.h"
#include "meta/tutorial_progress_components.h"
#include "tutorial/widgets/finger_helper.h"
#include "ui/screens/canvas_order_switcher.h"
#include "ui/screens/main_menu_view.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::Vector2;
using Stage = Brevane::PriestFourthTutorialStages;
using Frame = Brevane::Tutorial::ScriptedBattle<Brevane::Tutorial::PriestFourthTutorial>;
using Rules = Brevane::Tutorial::PriestFourthTutorialInputRestrictionSystem;

class PriestFourthTutorialWindowTest : public EntranceWindowFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) window.Frame(kDt);
    }
    static EntityPtr Unit(int32_t x, int32_t y) {
        const auto* frame = Rules::FrameAt(x, y);
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::BattleUISystem_UnitUINode>())
            if (&node->Get<Brevane::UnitUIPositionComponent>() == frame)
                return node->Get<Brevane::EntityLinkComponent>().LinkedEntity;
        return nullptr;
    }
    static bool Lifted(int32_t x, int32_t y) {
        const auto* frame = Rules::FrameAt(x, y);
        const auto* order = frame ? frame->Owner().GetBehaviour<Brevane::CanvasOrderSwitcher>() : nullptr;
        return order && !order->IsDefault();
    }
    // The mean brightness of the pixels inside an object's rectangle, as last drawn.
    float Brightness(const Platform::SceneObject& object) const {
        const Platform::Corners c = object.Rect().WorldCorners();
        float sum = 0.0f;
        int n = 0;
        for (int x = static_cast<int>(c.points[0].x); x < static_cast<int>(c.points[3].x); ++x)
            for (int y = static_cast<int>(c.points[0].y); y < static_cast<int>(c.points[1].y); ++y)
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) {
                    const Platform::Color p = window.PixelAt(x, y);
                    sum += (p.r + p.g + p.b) / 3.0f;
                    ++n;
                }
        return n ? sum / static_cast<float>(n) : 0.0f;
    }
    static int Area(const Platform::SceneObject& object) {
        const Platform::Corners c = object.Rect().WorldCorners();
        return static_cast<int>((c.points[3].x - c.points[0].x) * (c.points[1].y - c.points[0].y));
    }
    static Platform::SceneObject& FrameObject(int32_t x, int32_t y) { return Rules::FrameAt(x, y)->Owner(); }
    // A drag from the unit's hex into a circle segment: six segments clockwise from straight up.
    void Drag(const EntityPtr& unit, int32_t segment) {
        const Vector2 hex = unit->Get<Brevane::UnitUIPositionComponent>()->ScreenPosition().value_or(Vector2{});
        const float angle = static_cast<float>(segment) * 60.0f * 3.14159265f / 180.0f;
        const float dx = std::sin(angle), dy = std::cos(angle);
        const int x = static_cast<int>(hex.x), y = kHeight - static_cast<int>(hex.y);
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        window.Frame(kDt);
        for (float d : {25.0f, 65.0f}) {
            PushMouse(SDL_MOUSEMOTION, x + static_cast<int>(dx * d), y - static_cast<int>(dy * d));
            window.Frame(kDt);
        }
        PushMouse(SDL_MOUSEBUTTONUP, x + static_cast<int>(dx * 65.0f), y - static_cast<int>(dy * 65.0f));
        window.Frame(kDt);
    }
};

TEST_F(PriestFourthTutorialWindowTest, TheDispelIsDraggedFromTheMarkedHexIntoItsSegment) {
    ReachMain();
    ASSERT_FALSE(HasFatalFailure());
    const auto hero = Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_SelectedPlayerHeroNode>();
    ASSERT_TRUE(hero);
    hero->Get<Brevane::HeroTutorialProgressComponent>().Progress = 3;
    Brevane::MainMenuView* menu = nullptr;
    for (auto* root : Platform::SceneObject::Roots())
        if (!menu) menu = root->GetBehaviourInChildren<Brevane::MainMenuView>();
    ASSERT_TRUE(menu);
    Frames(5);
    ClickOn(menu->campaignButton->GetSceneObject()->Rect());
    WaitForMainWithItsBattle();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FramesUntil([] { return Frame::ControllerNow() != nullptr; }, 64 * 5));
    auto* controller = Frame::ControllerNow();

    Stage stage = controller->CurrentStage;
    int inStage = 0;
    bool debuffSeen = false, dispelSeen = false, swipedDownLeft = false, hotLit = false;
    Vector2 swipeStart{};
    int tipShown = 0;
    const bool reached = FramesUntil(
        [&] {
            if (controller->CurrentStage == Stage::PREPARE_TO_FIGHT) return true;
            if (controller->CurrentStage != stage) {
                stage = controller->CurrentStage;
                inStage = 0;
            }
            ++inStage;
            // The phrases end by a click on the click indicator, which no element under it takes.
            if (controller->TapToHintObject->ActiveSelf() && inStage % 20 == 10)
                ClickOn(controller->TapToHintObject->Rect());
            // The heal over time handed over: the spotlight lights its new button, the rest is dim.
            if (stage == Stage::ADD_HOT && inStage == 3) {
                const auto* lit = controller->HotSkillFadeState.Get();
                EXPECT_TRUE(lit && lit->Rect()) << "no spotlight preset for the heal over time";
                if (lit && lit->Rect()) {
                    const Vector2 shape = controller->TutorialFade->shapeRect->Rect().Position();
                    const Vector2 button = lit->Rect()->Position();
                    EXPECT_NEAR(shape.x, button.x, 2.0f);
                    EXPECT_NEAR(shape.y, button.y, 2.0f);
                }
                Keep("tutorial-4-add-hot");
                hotLit = true;
            }
            if (stage == Stage::USE_HOT && inStage % 60 == 40) Drag(Unit(0, 1), 2);
            if (stage == Stage::DEBUFF_HINT && inStage == 60) {
                EXPECT_TRUE(Lifted(1, 1)) << "the frame to dispel stands above the spotlight";
                // Drawn above the dimming: brighter than its twin frame at (0, 0), which stays under it,
                // and not hidden behind the player's box.
                EXPECT_GT(Brightness(FrameObject(1, 1)), 1.4f * Brightness(FrameObject(0, 0)));
                EXPECT_LT(PixelsOf(&FrameObject(1, 1), "dialog-box"), Area(FrameObject(1, 1)) / 20);
                Keep("tutorial-4-debuff-hint");
                debuffSeen = true;
            }
            // The finger's swipe, watched over its first second: the tip shows on the screen, starts
            // on the hex at (1, 1), which no box covers, and goes down and to the left.
            if (stage == Stage::USE_DISPEL && inStage >= 2 && inStage <= 62) {
                auto* tip = controller->FingerHelper->objectToToggle->FindChild("Tip");
                if (!tip) {
                    ADD_FAILURE() << "the finger has no tip";
                    return true;
                }
                const Vector2 at = tip->Rect().Position();
                if (inStage == 2) {
                    EXPECT_LT(PixelsOf(&FrameObject(1, 1), "dialog-box"), Area(FrameObject(1, 1)) / 20)
                        << "the player's box covers the hex to drag from";
                    swipeStart = at;
                }
                tipShown = std::max(tipShown, PixelsOf(tip, "tutorial-finger"));
                if (at.x < swipeStart.x - 20.0f && at.y < swipeStart.y - 20.0f) swipedDownLeft = true;
                if (inStage == 30) Keep("tutorial-4-use-dispel");
                dispelSeen = true;
            }
            if (stage == Stage::USE_DISPEL && inStage % 60 == 40 && inStage > 62) Drag(Unit(1, 1), 4);
            return false;
        },
        64 * 120);
    EXPECT_TRUE(debuffSeen && dispelSeen && hotLit);
    EXPECT_TRUE(swipedDownLeft) << "the finger's clip goes down and to the left";
    EXPECT_GT(tipShown, Area(*controller->FingerHelper->objectToToggle->FindChild("Tip")) / 3) << "the finger is seen";
    ASSERT_TRUE(reached) << "stuck at stage " << static_cast<int>(controller->CurrentStage);
    Frames(30);
    Keep("tutorial-4-prepare-to-fight");
}

} // namespace
} // namespace DesktopTest
