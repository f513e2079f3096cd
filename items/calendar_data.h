#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "interfaces/stored/date_time.h"
#include "ecs/event.h"
#include "items/item_types.h"
#include "registry/event_ids.h"

namespace Brevane {

// The calendar state an answer carries: applied, it becomes the calendar state component.
// The counts travel as 16-bit numbers; wider ones are held at the 16-bit bounds (logged).
struct CalendarStateData {
    ::Utils::DateTime LastRewardTime;
    int16_t Progress = 0;
    int16_t Streak = 0;

    CalendarStateData() = default;
    // From the time the next reward opens, the taken count and the streak count.
    CalendarStateData(::Utils::DateTime rewardAvailableTime, int32_t takenCount, int32_t streakCount);
};

// The answer to a calendar claim: the new state and the drops of the claim. A claim that was
// refused answers with neither.
struct CalendarRewardRequestData {
    std::optional<CalendarStateData> NewCalendarState;
    std::optional<std::vector<DropData>> Reward;

    CalendarRewardRequestData() = default;
    CalendarRewardRequestData(CalendarStateData state, std::vector<DropData> reward)
        : NewCalendarState(std::move(state)), Reward(std::move(reward)) {}
    bool IsEmpty() const { return !NewCalendarState && !Reward; }
};

// Sent to the stub entity once the reward entities of a calendar claim exist, before they are
// handed over.
struct CalendarRewardCreatedEvent : OstrumEcs::EventOf<CalendarRewardCreatedEvent> {
    static constexpr int16_t TYPE_ID = 24;
};

} // namespace Brevane
