/*
 * Gives campaign tests a running game with a user and a selected hero, plus short calls that make
 * a run, pick its battle and reach its components. SetUp clears the shared game state, starts the
 * registry, then loads the records from which the user and the hero are made. The static helpers
 * work on the global Ecs, so they need that setup first. Create sends the creation event, Start
 * also selects a battle, and Campaign, Party and Level look the current run up afresh on each
 * call.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/self_component.h"
#include "config/records/game_record_table.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "items/user_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_scaling_config.h"
#include "meta/campaign_system.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "platform/random.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "tests/support/fixture_configs.h"

namespace CampaignTest {

using OstrumEcs::EntityPtr;
using OstrumEcs::Ecs;

// The game's registry with every system that exists, the configuration service over the records of
// tests/config-fixtures/meta/campaign/, the player's user and the selected hero of heroes/priest.
class CampaignFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The state is global, so leftovers of an earlier test go before the registry starts; the
        // entities come last because the configuration service creates them.
        TestSupport::ResetGameState();
        Platform::Random::Reset();
        TestSupport::StartGameRegistry();
        configs = TestSupport::StartFixtureConfigs(
            std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "meta" / "campaign");
        user = configs->CreateEntity("user");
        user->Add<Brevane::SelfComponent>();
        hero = configs->CreateEntity("heroes/priest");
        hero->Add<Brevane::SelectedComponent>();
    }
    void TearDown() override {
        Platform::Random::Reset();
        TestSupport::ResetGameState();
    }

    Brevane::CampaignProgressComponent& Progress() const { return *user->Get<Brevane::CampaignProgressComponent>(); }

    static Brevane::CreateCampaignEvent Create(int32_t location, int32_t difficulty = 0) {
        // SendEvent hands the event back, so the answer is read from it: Campaign is null when no
        // run was made.
        return Ecs::STUB()->SendEvent(Brevane::CreateCampaignEvent(location, difficulty));
    }
    static void Select(const std::string& path) { Ecs::STUB()->SendEvent(Brevane::SelectCampaignLevelEvent(path)); }
    // A run as the main menu starts it: created, with its first battle selected.
    static std::shared_ptr<Brevane::Nodes::CampaignSystem_CampaignNode> Start(int32_t location, int32_t difficulty = 0) {
        auto created = Create(location, difficulty);
        // Without a run there is no battle path to select, and the caller gets null.
        if (created.Campaign)
            Select(created.Campaign->Get<Brevane::CampaignSelectedLevelComponent>().SelectedLevelBattlePath);
        return created.Campaign;
    }
    static std::shared_ptr<Brevane::Nodes::CampaignSystem_CampaignNode> Campaign() {
        return Brevane::CampaignSystem::Campaign();
    }
    static Brevane::ActualCampaignDataComponent& Party() {
        return *Campaign()->GetEntity().Get<Brevane::ActualCampaignDataComponent>();
    }
    static int32_t Level() { return Campaign()->Get<Brevane::LevelComponent>().Level; }

    // Replaces the scaling record's starting units for the next runs.
    static void SetStartingUnits(std::vector<Brevane::ClassCountTuple> units) {
        // A copy keeps every other scaling value and leaves the object that INSTANCE returned
        // unchanged for whoever still holds it.
        auto config = std::make_shared<Brevane::CampaignScalingConfig>(*Brevane::CampaignScalingConfig::INSTANCE());
        config->StartingUnits = std::move(units);
        Brevane::CampaignScalingConfig::SetSingleton(config);
    }
    // Puts the thing into the user's group.
    void GiveToUser(const EntityPtr& thing) const {
        thing->AddComponent(user->Get<Brevane::UserGroupComponent>()->CloneAsChild());
    }

    OstrumEcs::EcsConfigService* configs = nullptr;
    EntityPtr user;
    EntityPtr hero;
};

} // namespace CampaignTest
