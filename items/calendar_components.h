#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Marker of the entities handed out by one calendar claim.
struct CalendarRewardComponent : OstrumEcs::Component<CalendarRewardComponent> {
    static constexpr int16_t TYPE_ID = 140;
};
BOOST_DESCRIBE_STRUCT(CalendarRewardComponent, (), ())

// The daily calendar's progress, on the one entity named "CalendarState".
// LastTakingTime is a date and time as its tick count: 100-nanosecond intervals since midnight at
// the start of 1 January of year 1, the same count the stored progress keeps; no time zone.
// A fresh state starts the streak at -1: the next claim gives no streak reward.
struct CalendarStateComponent : OstrumEcs::Component<CalendarStateComponent> {
    static constexpr int16_t TYPE_ID = 141;
    int64_t LastTakingTime = 0;
    int32_t TakenCount = 0;
    int32_t StreakCount = -1;
};
BOOST_DESCRIBE_STRUCT(CalendarStateComponent, (), (LastTakingTime, TakenCount, StreakCount))

} // namespace Brevane
