#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "config/records/single_config.h"
#include "items/item_types.h"

namespace Brevane {

// One calendar entry: the drop pack its claim rolls and how its card looks.
struct CalendarRewardData {
    std::string DropPackConfigPath;
    Brevane::Rarity Rarity = Brevane::Rarity::None;
    std::string SpriteId;
    std::string NameKey;
    std::string DescriptionKey;
};
BOOST_DESCRIBE_STRUCT(CalendarRewardData, (), (DropPackConfigPath, Rarity, SpriteId, NameKey, DescriptionKey))

// The singleton record "calendar/calendar-rewards-config": the reward of the n-th claim, and the
// extra reward of the n-th claim of a streak.
struct CalendarRewardConfig : Kolvent::Configs::SingleConfigOf<CalendarRewardConfig> {
    static constexpr std::string_view FULL_NAME = "Brevane.CalendarRewardConfig";
    static constexpr std::string_view KEY = "calendar/calendar-rewards-config";

    std::vector<CalendarRewardData> DailyRewards;
    std::vector<CalendarRewardData> StreakRewards;
};
BOOST_DESCRIBE_STRUCT(CalendarRewardConfig, (), (DailyRewards, StreakRewards))

} // namespace Brevane
