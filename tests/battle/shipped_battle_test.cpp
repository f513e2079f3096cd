// The shipped training battle, headless: load, countdown, the boss dies, unload to the main menu.
#include <gtest/gtest.h>

#include "ai/berserk_count.h"
#include "ai/boss_components.h"
#include "battle/battle_field_util.h"
#include "battle/battle_loading_system.h"
#include "battle/battle_statistics_system.h"
#include "battle/health_components.h"
#include "battle/unit_state_markers.h"
#include "ecs/engine/time_controller.h"
#include "ecs/engine/curve_timer.h"
#include "ui/battle/battle_screen_components.h"
#include "registry/nodes/ai.h"
#include "tests/battle/battle_flow_fixture.h"

namespace BattleFlowTest {
namespace {

using OstrumEcs::Ecs;
using Brevane::ScreenTypes;

// An active battle screen with its pause button, as the battle HUD shows them.
struct BattleScreenStandIn {
    EntityPtr screen;
    Pellwick::GameObjectToggler* pauseButton;
};
BattleScreenStandIn ActiveBattleScreen() {
    auto* pauseObject = Platform::SceneObject::Create("PauseButton");
    auto* pauseButton = pauseObject->AddBehaviour<Pellwick::GameObjectToggler>();
    pauseButton->objectToToggle = pauseObject;
    auto screen = Ecs::CreateEntity(std::string("BattleScreen"));
    screen->AddComponent(OstrumEcs::NewComponent<Brevane::BattleUIScreenComponent>())->PauseButton = pauseButton;
    screen->Add<Brevane::ActiveComponent>();
    return {screen, pauseButton};
}

TEST_F(BattleFlowFixture, ShippedTrainingBattleIsLoadedWonAndUnloadedToTheMainMenu) {
    const EntityPtr hero = SelectHero();
    const auto [screen, pauseButton] = ActiveBattleScreen();
    Ecs::STUB()->SendEvent(Brevane::LoadSimpleBattleEvent(2, Battle("battles/training/battle")));
    EXPECT_TRUE(loader->IsShown());

    // The loader's targets rise step by step, 0.1 s of real time apart.
    std::vector<int32_t> targets{loader->CurrentMaxPercent()};
    for (int i = 0; i < 64 && rec.UILoaded == 0; ++i) {
        Step();
        if (loader->CurrentMaxPercent() != targets.back()) targets.push_back(loader->CurrentMaxPercent());
    }
    EXPECT_EQ(targets, (std::vector<int32_t>{0, 10, 15, 25, 60, 100}));
    ASSERT_EQ(rec.UILoaded, 1);
    EXPECT_FALSE(loader->IsShown());
    ASSERT_EQ(rec.Screens, std::vector<ScreenTypes>{ScreenTypes::BATTLE});

    // The party stands on its hexes, active; the boss is active from the countdown's start.
    auto* field = Brevane::BattleFieldUtil::GetBattleField();
    ASSERT_TRUE(field && field->Units);
    EXPECT_EQ(Brevane::BattleFieldUtil::GetUnitOnField(1, 0), hero);
    EXPECT_EQ(Brevane::BattleFieldUtil::GetUnitCoord(hero), (Brevane::Coord{1, 0, 0}));
    EXPECT_TRUE(hero->Has<Brevane::ActiveComponent>());
    const auto bossNode = Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_BossNode>();
    ASSERT_TRUE(bossNode);
    const EntityPtr boss = bossNode->EntityPtr();
    EXPECT_TRUE(boss->Has<Brevane::ActiveComponent>());
    EXPECT_FALSE(Brevane::BattleFieldUtil::GetUnitCoord(boss));
    // Simple battle: boss health 4200 × 5 % per stack.
    const auto* berserk = Brevane::BattleFieldUtil::GetBattleFieldEntity()->Get<Brevane::BerserkCountComponent>();
    ASSERT_TRUE(berserk);
    EXPECT_FLOAT_EQ(berserk->OverhealToStack, 210.0f);

    EXPECT_EQ(pauseButton->DisablersCount(), 1); // hidden through the countdown
    // Counted down 0.8 s of real time later, even while the game is paused.
    Utils::TimeController::SetTimeScale(5, 0.0f);
    const float countdownStart = Platform::Time::RealTime();
    StepSeconds(0.9f);
    ASSERT_EQ(rec.CountedDown, 1);
    EXPECT_NEAR(rec.CountedDownRealTime - countdownStart, 0.8f, 2 * FRAME);
    Utils::TimeController::SetTimeScale(5, 1.0f);
    EXPECT_EQ(pauseButton->DisablersCount(), 0);

    Kill(boss);
    EXPECT_EQ(rec.Ends, std::vector<bool>{true});
    EXPECT_TRUE(Brevane::BattleFieldUtil::GetBattleFieldEntity()->Has<Brevane::BattleEndedComponent>());
    StepSeconds(2.1f);
    ASSERT_EQ(rec.Screens, (std::vector<ScreenTypes>{ScreenTypes::BATTLE, ScreenTypes::MAIN_MENU}));
    EXPECT_TRUE(rec.RewardRequests.empty());

    // The hero stays, reset; the boss stays deactivated; the others are gone.
    EXPECT_TRUE(hero->IsRegistered());
    EXPECT_FALSE(hero->Has<Brevane::ActiveComponent>());
    EXPECT_EQ(hero->Get<Brevane::HealthComponent>()->CurrentHealth, hero->Get<Brevane::HealthComponent>()->MaxHealth);
    EXPECT_TRUE(boss->Has<Brevane::DeactivatedBossComponent>());
    EXPECT_FALSE(boss->Has<Brevane::BossComponent>());
    EXPECT_TRUE(Ecs::NodesOf<Brevane::Nodes::EndBattleSystem_ActiveUnitNode>().empty());
    const auto& stats = Brevane::BattleStatisticsSystem::BattleStats();
    EXPECT_EQ(stats.BossHealth, 4200);
    EXPECT_EQ(stats.BossHealthLeft, 0);
}

// Every simple battle keeps its boss deactivated until the next battle loads, which removes it with
// its skills: however many battles one process plays, at most one boss is left over.
TEST_F(BattleFlowFixture, AHundredTrainingBattlesInOneProcessLeaveTheEntitiesOfTheTenth) {
    SelectHero();
    ActiveBattleScreen();
    std::size_t afterTenth = 0;
    for (int battle = 1; battle <= 100; ++battle) {
        Ecs::STUB()->SendEvent(Brevane::LoadSimpleBattleEvent(1, Battle("battles/training/battle")));
        StepSeconds(0.7f);
        StepSeconds(0.9f);
        ASSERT_EQ(rec.CountedDown, battle);
        const auto boss = Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_BossNode>();
        ASSERT_TRUE(boss);
        Kill(boss->EntityPtr());
        StepSeconds(2.1f);
        ASSERT_EQ(rec.Screens.size(), 2u * static_cast<std::size_t>(battle));
        ASSERT_EQ(rec.Screens.back(), ScreenTypes::MAIN_MENU);
        EXPECT_EQ(Ecs::NodesOf<Brevane::Nodes::EndBattleSystem_DeactivatedBossNode>().size(), 1u);
        if (battle == 10) afterTenth = Ecs::EntitiesCount();
    }
    EXPECT_EQ(rec.Ends, std::vector<bool>(100, true));
    EXPECT_EQ(Ecs::EntitiesCount(), afterTenth);
}

} // namespace
} // namespace BattleFlowTest
