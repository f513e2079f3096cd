// The fourth tutorial battle in the window: the novice Priest has won three lessons; the campaign
// button plays the fourth, whose heal over time and dispel are given with mouse drags from the
// marked hexes into their circle segments, as the finger shows them.
#include <cmath>
#include <string>

#include "ecs/ecs.h"
#include "presentation/ui_group_components.h"
#include "registry/nodes/battle.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "tutorial/scripted_battle/priest_fourth_tutorial_custom_logic_system.h"
#include "tutorial/scripted_battle/priest_fourth_tutorial_input_restriction_system.h"
#include "tutorial/tutorial_progress_components.h"
#include "tutorial/widgets/finger_helper.h"
#include "ui/battle/input/input_events.h"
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
    bool debuffSeen = false, dispelSeen = false;
    const bool reached = FramesUntil(
        [&] {
            if (controller->CurrentStage == Stage::PREPARE_TO_FIGHT) return true;
            if (controller->CurrentStage != stage) {
                stage = controller->CurrentStage;
                inStage = 0;
            }
            ++inStage;
            // The phrases end by a tap on the field, where no element takes it.
            if (controller->TapToHintObject->ActiveSelf()) Ecs::STUB()->SendEvent(Brevane::TapEvent{});
            if (stage == Stage::USE_HOT && inStage % 60 == 40) Drag(Unit(0, 1), 2);
            if (stage == Stage::DEBUFF_HINT && inStage == 60) {
                EXPECT_TRUE(Lifted(1, 1)) << "the frame to dispel stands above the spotlight";
                Keep("tutorial-4-debuff-hint");
                debuffSeen = true;
            }
            if (stage == Stage::USE_DISPEL && inStage == 30) {
                EXPECT_TRUE(controller->FingerHelper->IsActive());
                EXPECT_TRUE(controller->FingerHelper->animator->IsTriggerSet(Brevane::UI::FingerHelper::SWIPE_DOWN_LEFT) ||
                            controller->FingerHelper->animator->CurrentState() ==
                                Brevane::UI::FingerHelper::SWIPE_DOWN_LEFT)
                    << controller->FingerHelper->animator->CurrentState();
                Keep("tutorial-4-use-dispel");
                dispelSeen = true;
            }
            if (stage == Stage::USE_DISPEL && inStage % 60 == 40) Drag(Unit(1, 1), 4);
            return false;
        },
        64 * 120);
    EXPECT_TRUE(debuffSeen && dispelSeen);
    ASSERT_TRUE(reached) << "stuck at stage " << static_cast<int>(controller->CurrentStage);
    Frames(30);
    Keep("tutorial-4-prepare-to-fight");
}

} // namespace
} // namespace DesktopTest
