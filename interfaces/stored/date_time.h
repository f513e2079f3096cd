#pragma once
#include <compare>
#include <cstdint>

namespace Utils {

// A date and time as a tick count: 100-nanosecond intervals since midnight at the start of
// 1 January of year 1, counted on the date and time itself (no time zone is kept).
struct DateTime {
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    // The last tick of 31 December 9999.
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;

    int64_t Ticks = 0;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

} // namespace Utils
