/*
 * Derives each clock reading from the one below it: the wall clock and zone offset give local
 * time, a fixed shift gives client time, and one shared delta gives server time. SetServerTime
 * keeps only that delta, so server time goes on advancing between calls. Each reading passes
 * through Shifted, which holds it to the date range.
 */
#include "interfaces/net/net_time.h"

#include <chrono>
#include <string>

#include "platform/log.h"
#include "platform/time.h"
#include "platform/time_zone.h"

namespace Ostrum::Net {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, ::Utils::DateTime::TICKS_PER_SECOND>>;
// 1 January 1970 counted from 1 January of year 1.
constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

bool InRange(int64_t ticks) { return ticks >= 0 && ticks <= ::Utils::DateTime::MAX_TICKS; }

// A date shifted by a span, held inside the date range: a sum past either end is logged and
// stops there.
Utils::DateTime Shifted(::Utils::DateTime time, int64_t span, const char* what) {
    int64_t sum = 0;
    if (__builtin_add_overflow(time.Ticks, span, &sum) || !InRange(sum)) {
        // With a start inside the range, only the span's direction can carry the sum out, so its
        // sign picks the end, even when the sum itself overflowed: one second back from tick 0
        // gives 0.
        const int64_t edge = (span < 0) ? 0 : ::Utils::DateTime::MAX_TICKS;
        Platform::Log::Error(std::string("NetTime: ") + what + " falls outside the date range; the nearest date is used");
        return ::Utils::DateTime{edge};
    }
    return ::Utils::DateTime{sum};
}

} // namespace

Utils::DateTime NetTime::LocalNow() {
    const auto now = Platform::WallClock::Now();
    // The offset is asked for the same instant that is converted; floor rounds down to a whole
    // tick for times before 1970 too.
    const auto local = std::chrono::floor<Ticks>(now.time_since_epoch()) + Platform::TimeZone::Current().OffsetAt(now);
    return Shifted(::Utils::DateTime{UNIX_EPOCH_TICKS}, local.count(), "the local time");
}

Utils::DateTime NetTime::ClientTime() { return Shifted(LocalNow(), CLIENT_SHIFT_TICKS, "client time"); }

Utils::DateTime NetTime::ServerTime() { return Shifted(ClientTime(), clientServerDelta_, "server time"); }

void NetTime::SetServerTime(::Utils::DateTime serverTime) {
    if (!InRange(serverTime.Ticks)) {
        Platform::Log::Error("NetTime: the server time " + std::to_string(serverTime.Ticks) +
                             " is not a date; the time delta stays as it was");
        return;
    }
    // Both lie in the date range, so the difference cannot overflow.
    clientServerDelta_ = serverTime.Ticks - ClientTime().Ticks;
}

Utils::DateTime NetTime::ToClientTime(::Utils::DateTime serverTime) {
    if (!InRange(serverTime.Ticks)) {
        Platform::Log::Error("NetTime: the server time " + std::to_string(serverTime.Ticks) +
                             " is not a date; it is taken as it stands");
        return serverTime;
    }
    // The delta is the difference of two dates in range, so negating it cannot overflow. With a
    // delta of +3 hours, server 15:00 becomes client 12:00.
    return Shifted(serverTime, -clientServerDelta_, "the client time of a server time");
}

} // namespace Ostrum::Net
