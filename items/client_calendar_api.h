#pragma once
#include <cstdint>

#include "interfaces/api/game_apis.h"
#include "interfaces/stored/date_time.h"

namespace Brevane {

// The local calendar service. A claim opens once server time is more than a day past the state's
// reference time; it rolls the next daily entry and, on a streak, the next streak entry, saves the
// state and answers inside the call. The answer moves the reference time one day on, so claims
// come two days apart; one within three days of the last keeps the streak.
class ClientCalendarApi final : public ICalendarApi {
public:
    static constexpr int64_t DAY_TICKS = 24LL * 3600 * ::Utils::DateTime::TICKS_PER_SECOND;
    // Calendar packs are rolled at this level.
    static constexpr int32_t REWARD_LEVEL = 1;
    // After the last daily entry the calendar goes back this many entries.
    static constexpr int32_t WRAP_BACK = 16;

    void TakeReward() override;
};

} // namespace Brevane
