/*
 * Rolls the drops of battles and loot containers and raises the answer before the request returns.
 * Each request finds its source, a battle node or a container record, takes a pack path and a
 * level from it or from the campaign, and passes both to RewardRandomizer. A campaign battle joins
 * up to three packs and also marks the daily reward as paid. GetDailyQuestReward differs: it rolls
 * nothing, returns its drop directly and removes the quest.
 */
#include "items/client_reward_api.h"

#include <climits>
#include <exception>

#include "battle/battle_config.h"
#include "battle/battlefield_components.h"
#include "battle/unit_class.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "items/daily_quest_components.h"
#include "items/daily_quest_config.h"
#include "items/daily_quest_system.h"
#include "items/loot_components.h"
#include "items/reward_randomizer.h"
#include "meta/campaign_components.h"
#include "meta/campaign_progress_system.h"
#include "meta/campaign_scaling_config.h"
#include "meta/campaign_system.h"
#include "meta/level_components.h"
#include "meta/unit_class_components.h"
#include "platform/log.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/items.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

// A record that cannot be read becomes null plus a log line, so the caller loses only the pack
// that needed it and still answers with the others. The purpose text tells the log what is lost.
template <class Config> std::shared_ptr<const Config> ReadSingleton(const char* purpose) {
    try {
        return Config::INSTANCE();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("ClientRewardApi: no \"") + std::string(Config::KEY) +
                             "\": " + purpose + ": " + error.what());
        return nullptr;
    }
}

// Multiplied in 64 bits, then held at the 32-bit bounds: 2000000000 times 3 gives 2147483647.
int32_t MultiplyCount(int32_t count, int32_t times) {
    const int64_t product = static_cast<int64_t>(count) * times;
    return product > INT32_MAX ? INT32_MAX : product < INT32_MIN ? INT32_MIN : static_cast<int32_t>(product);
}

} // namespace

void ClientRewardApi::RequestRewardForCampaignBattle() {
    const auto battle = Ecs::FirstNode<Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode>();
    const auto campaign = CampaignSystem::Campaign();
    const auto* config = battle ? battle->Get<BattleConfigComponent>().BattleConfig.get() : nullptr;
    if (!config || !campaign) {
        Platform::Log::Error(
            "ClientRewardApi: a campaign reward was asked with no campaign battle: nothing drops");
        OnRewardRequestAnswer.Invoke(TotalRewardData({}, std::vector<DropData>{}, std::nullopt));
        return;
    }
    const int32_t level = campaign->Get<LevelComponent>().Level;
    const auto& bossLevels = campaign->Get<CampaignBossLevelsComponent>().BossLevels;
    // Checked before the daily flag is touched, so a level outside the run does not use up a daily
    // reward. With 10 boss levels, 0 to 9 pass.
    if (level < 0 || static_cast<std::size_t>(level) >= bossLevels.size()) {
        Platform::Log::Error("ClientRewardApi: campaign level " + std::to_string(level) +
                             " is past the run's " + std::to_string(bossLevels.size()) +
                             " boss levels: nothing drops");
        OnRewardRequestAnswer.Invoke(TotalRewardData({}, std::vector<DropData>{}, std::nullopt));
        return;
    }
    // The campaign level is only the index and the daily flag's number; the packs roll at the
    // value found. With boss levels 5 and 8, level 1 marks flag 1 and rolls at 8.
    const int32_t bossLevel = bossLevels[static_cast<std::size_t>(level)];

    // The flag is set and saved before anything is rolled, so a roll that drops nothing still
    // counts as the day's reward.
    const bool isDailyRewardDue =
        !DailyQuestSystem::GetDailyQuestState()->Get<DailyQuestStateComponent>().ReachedDailyReward.Get(
            level);
    // The answer was read into a local first, because after this call the flag would say that the
    // reward is already paid.
    if (isDailyRewardDue) DailyQuestSystem::DecreaseDailyRewardsCount(level);

    const int32_t thieves = CountThieves();
    const int32_t difficulty = campaign->Get<CampaignDifficultyComponent>().Difficulty;
    // The configured path is only a stem here: difficulty 2 rolls the pack whose path ends in
    // "-2". The tutorial request uses its path unchanged.
    std::vector<DropData> repeat =
        RewardRandomizer::GetDrop(config->RepeatRewardPath + "-" + std::to_string(difficulty), bossLevel);

    std::vector<DropData> thief;
    if (thieves >= 1) {
        if (const auto scaling = ReadSingleton<CampaignScalingConfig>("the thieves drop nothing")) {
            // Rolled once, not once per thief: with 3 thieves a rolled count of 5 becomes 15. A
            // drop without a count stays as rolled.
            thief = RewardRandomizer::GetDrop(scaling->ThiefRewardPath, bossLevel);
            for (DropData& drop : thief)
                if (drop.Count) drop.Count = MultiplyCount(*drop.Count, thieves);
        }
    }

    std::vector<DropData> oneOff;
    if (isDailyRewardDue)
        if (const auto daily = ReadSingleton<DailyQuestConfig>("the daily reward drops nothing"))
            oneOff = RewardRandomizer::GetDrop(daily->RewardPath, bossLevel);

    // The thief drops travel at the end of the repeat list, so subscribers cannot tell them apart.
    repeat.insert(repeat.end(), thief.begin(), thief.end());
    OnRewardRequestAnswer.Invoke(TotalRewardData(std::move(oneOff), std::move(repeat), std::nullopt));
}

void ClientRewardApi::RequestContainerReward(const std::string& containerPath) {
    const int32_t level = CampaignProgressSystem::GetLootContainerLevelComponent().LootContainerLevel;
    std::string lootPath;
    try {
        const EntityPtr container = OstrumEcs::EcsConfigService::Current().ReadEntity(containerPath);
        if (const auto* loot = container->Get<LootContainerComponent>())
            lootPath = loot->LootPath;
        else
            Platform::Log::Error("ClientRewardApi: \"" + containerPath +
                                 "\" is no loot container: it holds nothing");
    } catch (const std::exception& error) {
        Platform::Log::Error("ClientRewardApi: no loot container \"" + containerPath +
                             "\": it holds nothing: " + error.what());
    }
    // An empty path means that the record was missing, was no loot container or named no pack, and
    // the answer is then an empty list. Rolling and answering stay outside the try block, so their
    // exceptions are not logged as a missing container.
    std::vector<DropData> drops;
    if (!lootPath.empty()) drops = RewardRandomizer::GetDrop(lootPath, level);
    OnContainerRewardRequestAnswer.Invoke(drops);
}

// Unlike a campaign battle, this takes its level from the battle node itself and carries no
// one-off list.
void ClientRewardApi::RequestRewardForTutorialBattle() {
    const auto battle = Ecs::FirstNode<Nodes::BattleLoadingSystem_TutorialBattleFieldReadyToBattleNode>();
    const auto* config = battle ? battle->Get<BattleConfigComponent>().BattleConfig.get() : nullptr;
    std::vector<DropData> repeat;
    if (!config)
        Platform::Log::Error(
            "ClientRewardApi: a tutorial reward was asked with no tutorial battle: nothing drops");
    else
        repeat = RewardRandomizer::GetDrop(config->RepeatRewardPath, battle->Get<LevelComponent>().Level);
    OnRewardRequestAnswer.Invoke(TotalRewardData(std::nullopt, std::move(repeat), std::nullopt));
}

std::optional<std::vector<DropData>> ClientRewardApi::GetDailyQuestReward(int32_t locationNumber) {
    for (const auto& node : Ecs::NodesOf<Nodes::DailyQuestSystem_DailyQuestNode>()) {
        const auto& quest = node->Get<DailyQuestComponent>();
        if (quest.LocationNumber != locationNumber) continue;
        std::vector<DropData> reward{DropData{std::nullopt, 1, quest.RewardPath}};
        // The drop is built before this, since quest refers into the entity being removed.
        // Returning at once keeps the loop from going on over nodes that have just changed.
        Ecs::RemoveEntity(node->EntityPtr());
        return reward;
    }
    return std::nullopt;
}

// Counts entries, not different units: two entries with the same thief path make 2. The class
// comes from each unit's config record, and with no campaign or no run data the result is 0.
int32_t ClientRewardApi::CountThieves() {
    const auto campaign = CampaignSystem::Campaign();
    const auto* data = campaign ? campaign->EntityPtr()->Get<ActualCampaignDataComponent>() : nullptr;
    if (!data) return 0;
    int32_t thieves = 0;
    for (const CampaignUnitData& unit : data->Units) {
        if (unit.UnitPath == PLAYER_UNIT_PATH) continue;
        try {
            const EntityPtr record = OstrumEcs::EcsConfigService::Current().ReadEntity(unit.UnitPath);
            const auto* unitClass = record->Get<UnitClassComponent>();
            if (unitClass && unitClass->UnitClass == UnitClass::Thief) ++thieves;
        } catch (const std::exception& error) {
            // Caught inside the loop, so one bad record does not stop the count of the rest.
            Platform::Log::Error("ClientRewardApi: no unit record \"" + unit.UnitPath +
                                 "\": it is not counted: " + error.what());
        }
    }
    return thieves;
}

} // namespace Brevane
