#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "config/records/single_config.h"
#include "items/item_types.h"

namespace Brevane {

// The quests of one rarity: the loot container each chest slot type rewards.
struct DailyQuestConfigTimerData {
    float TimerInHours = 0.0f;
    std::map<EquipmentSlotType, std::string> LootContainerPaths;
};
BOOST_DESCRIBE_STRUCT(DailyQuestConfigTimerData, (), (TimerInHours, LootContainerPaths))

// The singleton record "daily-quest-config": when daily quests open, the daily reward's drop pack,
// the quests per rarity and the cycle of chest slot types.
struct DailyQuestConfig : Kolvent::Configs::SingleConfigOf<DailyQuestConfig> {
    static constexpr std::string_view FULL_NAME = "Brevane.DailyQuestConfig";
    static constexpr std::string_view KEY = "daily-quest-config";

    // Unlocked locations needed before daily quests are offered.
    int32_t DailyQuestUnlockingLevel = 0;
    // Drop pack of the extra reward each campaign level index pays once a day.
    std::string RewardPath;
    int32_t RewardsPerDay = 0;
    std::map<Rarity, DailyQuestConfigTimerData> DailyQuestTimersInHours;
    std::vector<EquipmentSlotType> Order;
};
BOOST_DESCRIBE_STRUCT(DailyQuestConfig, (),
                      (DailyQuestUnlockingLevel, RewardPath, RewardsPerDay, DailyQuestTimersInHours, Order))

} // namespace Brevane
