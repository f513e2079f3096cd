#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe.hpp>

#include "interfaces/stored/bool_array.h"
#include "ecs/component.h"
#include "ecs/event.h"
#include "registry/event_ids.h"
#include "registry/component_ids.h"
#include "items/item_types.h"

namespace Brevane {

// When the next daily quest of one rarity unlocks, and the chest slot type it will reward.
// UnlockingTime is a server date and time as its tick count (100-nanosecond intervals since the
// start of 1 January of year 1).
struct DailyQuestTimerData {
    Brevane::Rarity Rarity = Brevane::Rarity::None;
    int64_t UnlockingTime = 0;
    EquipmentSlotType RewardType = EquipmentSlotType::SKILL;
};
BOOST_DESCRIBE_STRUCT(DailyQuestTimerData, (), (Rarity, UnlockingTime, RewardType))

// One daily quest as storage and the server exchange it.
struct DailyQuestData {
    Brevane::Rarity Rarity = Brevane::Rarity::None;
    int32_t Location = 0;
    EquipmentSlotType RewardType = EquipmentSlotType::SKILL;

    DailyQuestData() = default;
    DailyQuestData(Brevane::Rarity rarity, int32_t location, EquipmentSlotType rewardType)
        : Rarity(rarity), Location(location), RewardType(rewardType) {}
};
BOOST_DESCRIBE_STRUCT(DailyQuestData, (), (Rarity, Location, RewardType))

// A full daily-quest state: the timer of each rarity and the open quests.
struct DailyQuestsData {
    std::map<Brevane::Rarity, DailyQuestTimerData> NextQuestsTime;
    std::vector<DailyQuestData> QuestsData;

    DailyQuestsData() = default;
    DailyQuestsData(std::map<Brevane::Rarity, DailyQuestTimerData> nextQuestsTime, std::vector<DailyQuestData> questsData)
        : NextQuestsTime(std::move(nextQuestsTime)), QuestsData(std::move(questsData)) {}
};
BOOST_DESCRIBE_STRUCT(DailyQuestsData, (), (NextQuestsTime, QuestsData))

// One daily quest: a loot container of a chest slot type, bound to a campaign location.
struct DailyQuestComponent : OstrumEcs::Component<DailyQuestComponent> {
    static constexpr int16_t TYPE_ID = 169;
    Brevane::EquipmentSlotType EquipmentSlotType = Brevane::EquipmentSlotType::SKILL;
    std::string RewardPath;
    int32_t LocationNumber = 0;

    DailyQuestComponent() = default;
    DailyQuestComponent(Brevane::EquipmentSlotType slotType, std::string rewardPath, int32_t locationNumber)
        : EquipmentSlotType(slotType), RewardPath(std::move(rewardPath)), LocationNumber(locationNumber) {}
};
BOOST_DESCRIBE_STRUCT(DailyQuestComponent, (), (EquipmentSlotType, RewardPath, LocationNumber))

// The daily-quest timers per rarity, the campaign level indexes that have paid their daily reward
// since the last reset (flag n is bit n modulo 32) and the time the flags were last reset (a tick
// count as above; none before the first reset).
struct DailyQuestStateComponent : OstrumEcs::Component<DailyQuestStateComponent> {
    static constexpr int16_t TYPE_ID = 170;
    std::map<Brevane::Rarity, DailyQuestTimerData> DailyQuestState;
    Ostrum::Utils::BoolArray ReachedDailyReward;
    std::optional<int64_t> DailyRewardLastUpdateTime;

    DailyQuestStateComponent() = default;
    DailyQuestStateComponent(Ostrum::Utils::BoolArray reachedDailyReward, std::optional<int64_t> lastUpdateTime,
                             std::map<Brevane::Rarity, DailyQuestTimerData> timers)
        : DailyQuestState(std::move(timers)), ReachedDailyReward(reachedDailyReward),
          DailyRewardLastUpdateTime(lastUpdateTime) {}
};
BOOST_DESCRIBE_STRUCT(DailyQuestStateComponent, (), (DailyQuestState, DailyRewardLastUpdateTime))

// Sent to the stub entity to have the daily quests and their timers saved.
struct SaveDailyQuestsEvent : OstrumEcs::EventOf<SaveDailyQuestsEvent> {
    static constexpr int16_t TYPE_ID = 34;
};

} // namespace Brevane
