#pragma once
// Entities as the stored progress reads them, made by hand: the user and its things, a running
// campaign at the end of a won battle. Shared by the saver's tests and its benchmark.
#include <cstdint>
#include <optional>
#include <string>

#include "battle/battle_statistics.h"
#include "battle/self_component.h"
#include "ecs/ecs.h"
#include "items/equipment_components.h"
#include "items/group_components.h"
#include "items/ownership_components.h"
#include "items/user_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_markers.h"
#include "meta/campaign_run_markers.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "meta/morale_components.h"

namespace TestSupport {

// The user entity: user, self, its group, level, experience, campaign and repeat progress.
inline OstrumEcs::EntityPtr MakeProgressUser() {
    using namespace Brevane;
    OstrumEcs::EntityPtr user = OstrumEcs::Ecs::CreateEntity(std::string("User"));
    user->ConfigPath = "user";
    user->Add<UserComponent>();
    user->Add<SelfComponent>();
    user->Add<UserGroupComponent>();
    user->Add<LevelComponent>();
    user->Add<ExperienceComponent>();
    user->Add<CampaignProgressComponent>();
    user->Add<CampaignRepeatProgressComponent>();
    return user;
}

struct ThingValues {
    std::optional<int64_t> count;
    std::optional<int32_t> level;
    std::optional<int64_t> experience;
    bool equipped = false;
};

// An own thing of the record path in the user's group, marked as a user item.
inline OstrumEcs::EntityPtr MakeUserThing(const OstrumEcs::EntityPtr& user, const std::string& path,
                                          const ThingValues& values = {}) {
    using namespace Brevane;
    OstrumEcs::EntityPtr thing = OstrumEcs::Ecs::CreateEntity(path);
    thing->ConfigPath = path;
    thing->Add<SelfComponent>();
    thing->Add<UserItemComponent>();
    thing->Add<GiveableComponent>();
    if (values.count) thing->Add<CountComponent>()->Count = *values.count;
    if (values.level) thing->Add<LevelComponent>()->Level = *values.level;
    if (values.experience) thing->Add<ExperienceComponent>()->Experience = *values.experience;
    if (values.equipped) thing->Add<EquippedComponent>();
    thing->AddComponent(user->Get<UserGroupComponent>()->CloneAsChildOf());
    return thing;
}

// The entity "Campaign" of a run at the given level with its morale and run data.
inline OstrumEcs::EntityPtr MakeProgressCampaign(int32_t level) {
    using namespace Brevane;
    OstrumEcs::EntityPtr campaign = OstrumEcs::Ecs::CreateEntity(std::string("Campaign"));
    campaign->Add<LevelComponent>()->Level = level;
    campaign->Add<CampaignSelectedLevelComponent>();
    campaign->Add<CurrentLocationComponent>();
    campaign->Add<CampaignBossLevelsComponent>();
    campaign->Add<CampaignDifficultyComponent>();
    campaign->Add<CampaignModsComponent>();
    campaign->Add<CampaignLevelsPoolComponent>();
    campaign->Add<CampaignMoraleComponent>();
    campaign->Add<ActualCampaignDataComponent>();
    return campaign;
}

// A played campaign at the end of its fourth battle, won: run data, morale, the advert continue,
// both statistics and the user's progress all filled.
inline OstrumEcs::EntityPtr MakeWonBattleEnd(const OstrumEcs::EntityPtr& user) {
    using namespace Brevane;
    OstrumEcs::EntityPtr campaign = MakeProgressCampaign(3);
    auto& pool = *campaign->Get<CampaignLevelsPoolComponent>();
    pool.PassedLevels = {"battles/forest/1", "battles/forest/2", "battles/forest/3", "battles/forest/boss"};
    campaign->Get<CurrentLocationComponent>()->LocationNumber = 2;
    campaign->Get<CampaignDifficultyComponent>()->Difficulty = 1;
    campaign->Get<CampaignMoraleComponent>()->Morale = 4;
    auto& run = *campaign->Get<ActualCampaignDataComponent>();
    run.TakenBosses = pool.PassedLevels;
    run.TakenPerks = {"perks/mana-max", "perks/shield"};
    run.TakenLocations = {2};
    run.RerollCount = 1;
    for (int i = 0; i < 4; ++i)
        run.Units.push_back(
            {"units/party/" + std::to_string(i), "chat/names/" + std::to_string(i), 3, i == 2});
    campaign->Add<CampaignAdsContinueComponent>();
    auto* stats = campaign->Add<CampaignStatisticsComponent>().get();
    stats->Time = 412.5f;
    stats->TotalHeal = 90210.0f;
    stats->DeadUnitsCount = 1;
    OstrumEcs::EntityPtr battle = OstrumEcs::Ecs::CreateEntity(std::string("Battle"));
    auto* last = battle->Add<BattleStatisticsComponent>().get();
    last->StartTime = 3.0f;
    last->EndTime = 101.25f;
    last->BossHealth = 40000;
    auto& progress = *user->Get<CampaignProgressComponent>();
    progress.MaxDifficultyPerLocation = {2, 1, 0};
    progress.MaxProgressOnLocation = {9, 6, 3};
    progress.UnlockedLocations = {0, 1, 2};
    user->Get<CampaignRepeatProgressComponent>()->RepeatProgress = {{0, 3}, {1, 2}, {2, 1}};
    return campaign;
}

} // namespace TestSupport
