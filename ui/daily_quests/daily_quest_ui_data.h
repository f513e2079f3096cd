#pragma once
#include <cstdint>
#include <optional>
#include <utility>

#include "battle/battle_config.h"
#include "items/item_types.h"
#include "presentation/reward_ui_data.h"

namespace Brevane {

// One entry of the daily quest list: a quest ready to start, or a slot still locked. Time spans are
// tick counts (100-nanosecond intervals), as the clock counts its date-times.
struct DailyQuestUIData {
    Brevane::Rarity Rarity = Brevane::Rarity::None;
    // The campaign location the quest is bound to; 0 for a locked slot.
    int32_t LocationNumber = 0;
    // The location's background; none for a locked slot.
    std::optional<Backgrounds> Background;
    // The card of the chest the quest promises.
    RewardUIData ChestData;
    // How long until the slot unlocks; none for a ready quest.
    std::optional<int64_t> TimeToChest;

    DailyQuestUIData() = default;
    DailyQuestUIData(Brevane::Rarity rarity, std::optional<Backgrounds> background, RewardUIData chestData,
                     std::optional<int64_t> timeToChest, int32_t locationNumber)
        : Rarity(rarity), LocationNumber(locationNumber), Background(background),
          ChestData(std::move(chestData)), TimeToChest(timeToChest) {}

    bool IsReady() const { return !TimeToChest.has_value(); }
};

} // namespace Brevane
