// What of the battle screen is seen when, and what draws over what, over the shipped battle.
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene_manager.h"
#include "battle/unit_state_markers.h"
#include "platform/time.h"
#include "registry/nodes/battle.h"
#include "tests/battle/battle_flow_fixture.h"
#include "ui/battle/battle_field_ui.h"
#include "ui/battle/battle_screen.h"
#include "ui/text/dialog_controller.h"
#include "ui/screens/screen_components.h"
#include "ui/text/pause_dialog.h"

namespace BattleFlowTest {
namespace {

using OstrumEcs::Ecs;
using Brevane::BattleScreen;

class BattleScreenLayersTest : public BattleFlowFixture {
protected:
    void SetUp() override {
        BattleFlowFixture::SetUp();
        Platform::ScopedSceneBuild build;
        screen = BattleScreen::Build(BattleScreen::Layout{}, scene.pauseDialog);
        // The menu the end of the battle goes back to.
        menu = Ecs::CreateEntity(std::string("MainMenuScreen"));
        auto component = OstrumEcs::NewComponent<Brevane::ScreenComponent>();
        component->ScreenType = Brevane::ScreenTypes::MAIN_MENU;
        menu->AddComponent(component);
    }
    void LoadShippedBattle() {
        Ecs::STUB()->SendEvent(Brevane::LoadSimpleBattleEvent(2, Battle("battles/training/battle")));
        for (int i = 0; i < 64 && rec.UILoaded == 0; ++i) Step();
        ASSERT_EQ(rec.UILoaded, 1);
    }
    bool PauseSeen() const { return scene.pauseDialog->pauseButton->Owner().ActiveInHierarchy(); }
    // The order a canvas of the screen draws at; none for an object drawn without a canvas.
    static int Order(const Platform::SceneObject& o) {
        const Platform::Canvas* canvas = Platform::Canvas::Of(o);
        return canvas ? canvas->EffectiveSortingOrder() : -1000;
    }
    // The highest order of any canvas under the object but those under the one left out.
    static int HighestOrder(const Platform::SceneObject& o, const Platform::SceneObject* leftOut) {
        int highest = Order(o);
        for (const Platform::SceneObject* child : o.Children())
            if (child != leftOut) highest = std::max(highest, HighestOrder(*child, leftOut));
        return highest;
    }

    BattleScreen::Objects screen;
    EntityPtr menu;
};

TEST_F(BattleScreenLayersTest, ThePauseButtonIsSeenOnlyInABattle) {
    SelectHero();
    EXPECT_FALSE(PauseSeen()) << "not on the menu";
    LoadShippedBattle();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(PauseSeen()) << "not through the countdown";
    StepSeconds(1.0f);
    EXPECT_TRUE(PauseSeen());

    Kill(Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_BossNode>()->EntityPtr());
    StepSeconds(2.5f);
    ASSERT_TRUE(menu->Has<Brevane::ActiveComponent>());
    EXPECT_FALSE(PauseSeen()) << "not after the battle";
    // A click where it stood reaches nothing.
    EXPECT_FALSE(scene.pauseDialog->pauseButton->IsActiveAndEnabled());
}

TEST_F(BattleScreenLayersTest, ThePauseDialogTheBossBubbleAndTheNamesDrawOverWhatTheyMustNotHide) {
    SelectHero();
    LoadShippedBattle();
    if (HasFatalFailure()) return;
    StepSeconds(1.0f);
    scene.pauseDialog->pauseButton->Click();
    ASSERT_TRUE(scene.pauseDialog->IsShown());
    Platform::SceneObject* dialog = scene.pauseDialog->objectToToggle.Get();
    ASSERT_EQ(dialog, screen.pauseDialog);
    EXPECT_TRUE(dialog->ActiveInHierarchy());
    EXPECT_GT(Order(*dialog), HighestOrder(*screen.root, dialog)) << "over everything else of the battle";
    EXPECT_TRUE(dialog->IsChildOf(screen.root));
    scene.pauseDialog->resumeButton->Click();
    EXPECT_FALSE(scene.pauseDialog->IsShown());
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);

    // The boss's phrase is drawn over the boss's skill queue.
    const Platform::SceneObject& bubble = screen.bossBubble->Owner();
    EXPECT_GT(Order(bubble), HighestOrder(*screen.bossQueue.root, nullptr));
    // A frame's name over its buff icons.
    ASSERT_FALSE(screen.field->Units().empty());
    for (const auto& frame : screen.field->Units()) {
        const Platform::SceneObject& o = frame->Owner();
        ASSERT_TRUE(o.FindChild("Name") && o.FindChild("Buffs"));
        EXPECT_GT(Order(*o.FindChild("Name")), HighestOrder(*o.FindChild("Buffs"), nullptr)) << o.Name();
    }
}

} // namespace
} // namespace BattleFlowTest
