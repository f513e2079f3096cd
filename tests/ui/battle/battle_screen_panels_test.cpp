// The buff displays, the boss's queue bar and the statistics panel on the battle screen, over the
// shipped training battle.
#include <gtest/gtest.h>

#include "ui/battle/boss_queue_ui_controller.h"
#include "ui/battle/buffs_ui_component.h"
#include "ui/battle/hex_buffs_ui.h"
#include "platform/scene_manager.h"
#include "registry/nodes/battle.h"
#include "tests/battle/battle_flow_fixture.h"
#include "ui/battle/battle_field_ui.h"
#include "ui/battle/battle_screen.h"
#include "presentation/ui_group_components.h"

namespace BattleFlowTest {
namespace {

using OstrumEcs::Ecs;
using Brevane::BattleScreen;

class BattleScreenPanelsTest : public BattleFlowFixture {
protected:
    void SetUp() override {
        BattleFlowFixture::SetUp();
        Platform::ScopedSceneBuild build;
        screen = BattleScreen::Build(BattleScreen::Layout{}, scene.pauseDialog);
    }
    BattleScreen::Objects screen;
};

TEST_F(BattleScreenPanelsTest, TheBuffDisplaysAndTheQueueBarFollowTheShippedBattle) {
    const EntityPtr hero = SelectHero();
    const int loaded = rec.UILoaded;
    Ecs::STUB()->SendEvent(Brevane::LoadSimpleBattleEvent(2, Battle("battles/training/battle")));
    for (int i = 0; i < 64 && rec.UILoaded == loaded; ++i) Step();
    ASSERT_EQ(rec.UILoaded, loaded + 1);
    EXPECT_FALSE(screen.statistics.root->ActiveSelf()) << "the statistics wait for the end screens";

    // Every frame's hex display is in its unit's group; its stack numbers draw on the health canvas.
    ASSERT_FALSE(screen.field->Units().empty());
    for (const auto& frame : screen.field->Units()) {
        const auto& entity = frame->entity->Entity();
        auto* display = dynamic_cast<Brevane::HexBuffsUI*>(entity->Get<Brevane::BuffsUIComponent>()->BuffsUI.Get());
        ASSERT_NE(display, nullptr);
        EXPECT_TRUE(entity->Has<Brevane::UIGroupComponent>());
        const auto* stacks = display->skillDebuffsUI.front()->hideableStacks.Get();
        EXPECT_EQ(stacks->Owner().Parent(), screen.field->unitHealthCanvas.Get());
    }

    // The boss is active from the countdown's start: its bar runs, and stops with the boss.
    EXPECT_TRUE(screen.bossQueue.controller->IsRunning());
    EXPECT_TRUE(screen.bossQueue.bar->Owner().ActiveInHierarchy());
    StepSeconds(1.0f);
    const EntityPtr boss = Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_BossNode>()->EntityPtr();
    Kill(boss);
    StepSeconds(2.1f);
    EXPECT_FALSE(screen.bossQueue.controller->IsRunning());
    EXPECT_EQ(screen.bossQueue.bar->ElementCount(), 0u);
}

} // namespace
} // namespace BattleFlowTest
