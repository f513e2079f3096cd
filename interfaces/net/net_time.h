#pragma once
#include <cstdint>

#include "interfaces/stored/date_time.h"

namespace Ostrum::Net {

// The game's clock for what follows real days (the calendar cooldown, the daily-quest timers).
// Client time is the local date and time shifted by two hours; server time is client time plus
// the delta a server time sets. Each reading is taken afresh from the calendar clock through the
// time zone, so a changed device clock moves both.
class NetTime {
public:
    static constexpr int64_t CLIENT_SHIFT_TICKS = 2LL * 3600 * ::Utils::DateTime::TICKS_PER_SECOND;

    // The local date and time now.
    static ::Utils::DateTime LocalNow();
    static ::Utils::DateTime ClientTime();
    static ::Utils::DateTime ServerTime();
    // Makes ServerTime read this time now. A time outside the date range is refused (logged).
    static void SetServerTime(::Utils::DateTime serverTime);
    static ::Utils::DateTime ToClientTime(::Utils::DateTime serverTime);
    // Server time less client time, in ticks; zero until a server time is set.
    static int64_t ClientServerDelta() { return clientServerDelta_; }
    static void Reset() { clientServerDelta_ = 0; }

private:
    static inline int64_t clientServerDelta_ = 0;
};

} // namespace Ostrum::Net
