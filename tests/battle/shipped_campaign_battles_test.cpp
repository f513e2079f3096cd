// The shipped campaign's battles played headless from start-up, as a run loads them: each places the
// run's party and its own boss and leaves its rolled rewards pending when won, and every forest
// battle is won with the new Priest's simple heal.
#include <gtest/gtest.h>

#include "tests/support/campaign_runs.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_config.h"
#include "battle/end_battle_system.h"
#include "battle/unit_state_markers.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "meta/campaign_components.h"
#include "meta/campaign_config.h"
#include "meta/campaign_events.h"
#include "meta/campaign_scaling_config.h"
#include "meta/level_components.h"
#include "registry/nodes/items.h"
#include "tests/support/battle_harness.h"

namespace BattleFlowTest {
namespace {

using Brevane::ScreenTypes;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;

// The hero's configured locations, by number.
const std::vector<Brevane::CampaignLocationLevels>& Locations(const BattleHarness& battle) {
    static const std::vector<Brevane::CampaignLocationLevels> none;
    const EntityPtr hero = battle.Hero();
    const auto* campaign = hero ? hero->Get<Brevane::CampaignComponent>() : nullptr;
    return campaign ? campaign->Locations : none;
}

// Each battle of a location with the first campaign level that offers it.
std::vector<std::pair<std::string, int32_t>> BattlesOf(const Brevane::CampaignLocationLevels& location) {
    std::vector<std::pair<std::string, int32_t>> out;
    std::set<std::string> seen;
    for (std::size_t level = 0; level < location.LevelsPools.size(); ++level)
        for (const std::string& path : location.LevelsPools[level].LevelsPool)
            if (seen.insert(path).second) out.emplace_back(path, static_cast<int32_t>(level));
    return out;
}

// The campaign entity as a run's creation leaves it: the hero's slot, then one unit per starting
// place (the first class of its group), boss levels 1 to 5.
EntityPtr StandInCampaign() {
    const auto scaling = OstrumEcs::EcsConfigService::Current().GetConfig<Brevane::CampaignScalingConfig>(
        std::string(Brevane::CampaignScalingConfig::KEY));
    auto campaign = Ecs::CreateEntity(std::string("Campaign"));
    auto data = OstrumEcs::NewComponent<Brevane::ActualCampaignDataComponent>();
    data->Units.push_back({"player", "", 0, false});
    for (const auto& group : scaling->StartingUnits)
        for (int32_t i = 0; i < group.Count; ++i)
            data->Units.push_back({scaling->ClassesConfigPaths.at(group.Classes.front()), "", 0, false});
    campaign->AddComponent(data);
    campaign->Add<Brevane::CampaignLevelsPoolComponent>();
    campaign->Add<Brevane::LevelComponent>(0);
    campaign->Add<Brevane::CampaignSelectedLevelComponent>();
    campaign->Add<Brevane::CurrentLocationComponent>();
    campaign->AddComponent(OstrumEcs::NewComponent<Brevane::CampaignBossLevelsComponent>())->BossLevels = {1, 2, 3, 4, 5};
    campaign->Add<Brevane::CampaignDifficultyComponent>();
    campaign->Add<Brevane::CampaignModsComponent>();
    return campaign;
}

void LoadCampaignBattle(const EntityPtr& campaign, const std::string& path, int32_t level) {
    campaign->Get<Brevane::LevelComponent>()->Level = level;
    campaign->Get<Brevane::CampaignSelectedLevelComponent>()->SelectedLevelBattlePath = path;
    auto config = OstrumEcs::EcsConfigService::Current().GetConfig<Brevane::BattleConfig>(path);
    Ecs::STUB()->SendEvent(Brevane::LoadCampaignBattleEvent(level, std::move(config)));
}

TEST(ShippedCampaignBattlesTest, EveryBattleOfEveryLocationPlacesTheRunsPartyAndItsOwnBoss) {
    BattleHarness battle(3);
    ASSERT_TRUE(battle.IsMainOpen());
    // One made-up run through every battle, each loaded at its level.
    const EntityPtr campaign = StandInCampaign();
    const std::size_t party = campaign->Get<Brevane::ActualCampaignDataComponent>()->Units.size();
    ASSERT_GE(Locations(battle).size(), 2u);
    int loaded = 0;
    for (const auto& location : Locations(battle))
        for (const auto& [path, level] : BattlesOf(location)) {
            SCOPED_TRACE(path);
            const auto config = OstrumEcs::EcsConfigService::Current().GetConfig<Brevane::BattleConfig>(path);
            LoadCampaignBattle(campaign, path, level);
            battle.StepSeconds(0.7f);
            battle.StepSeconds(0.9f);
            ASSERT_EQ(battle.Record().CountedDown, loaded + 1) << "not loaded and counted down";

            const auto members = battle.Party();
            EXPECT_EQ(members.size(), party);
            EXPECT_TRUE(std::any_of(members.begin(), members.end(),
                                    [&](const TestSupport::UnitView& v) { return v.Unit == battle.Hero(); }));
            const EntityPtr boss = battle.Boss();
            ASSERT_TRUE(boss);
            EXPECT_EQ(boss->ConfigPath, std::optional<std::string>(config->BossConfigPath));
            EXPECT_TRUE(boss->Has<Brevane::ActiveComponent>());

            const std::size_t pending = Ecs::NodesOf<Brevane::Nodes::RewardSystem_RewardItemNode>().size();
            Brevane::EndBattleSystem::EndBattle(true);
            battle.StepSeconds(2.1f);
            ++loaded;
            ASSERT_EQ(battle.Record().Unloads, loaded);
            EXPECT_EQ(battle.Record().Screens.back(), ScreenTypes::CAMPAIGN_WIN);
            // The win rolled its pack: gold at least, left pending for the win screens.
            EXPECT_GT(Ecs::NodesOf<Brevane::Nodes::RewardSystem_RewardItemNode>().size(), pending);
        }
    EXPECT_GE(loaded, 8);
}

TEST(ShippedCampaignBattlesTest, EveryForestBattleIsWonWithTheSimpleHealAlone) {
    std::vector<std::pair<std::string, int32_t>> forest;
    {
        BattleHarness probe(5);
        ASSERT_FALSE(Locations(probe).empty());
        forest = BattlesOf(Locations(probe).front());
    }
    ASSERT_GE(forest.size(), 3u);
    for (const auto& [path, level] : forest) {
        SCOPED_TRACE(path);
        BattleHarness battle(5);
        // A new player's Priest: the simple heal in the first segment, nothing else.
        ASSERT_TRUE(battle.SkillInSegment(TestSupport::HealerSegments::HEAL));
        ASSERT_FALSE(battle.SkillInSegment(TestSupport::HealerSegments::DISPEL));
        LoadCampaignBattle(StandInCampaign(), path, level);
        ASSERT_TRUE(battle.Play(&TestSupport::HealerScript));
        EXPECT_EQ(battle.Record().Ends, std::vector<bool>{true});
        EXPECT_GT(battle.Record().HealsLanded, 10);
    }
}

} // namespace
} // namespace BattleFlowTest
