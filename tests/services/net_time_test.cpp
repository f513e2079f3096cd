// Network time: client time two hours ahead of the local date and time, server time set from it,
// both read afresh from the calendar clock through the time zone.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/time.h"
#include "platform/time_zone.h"
#include "interfaces/net/net_time.h"
#include "tests/support/game_state.h"

namespace ServicesTest {
namespace {

using Ostrum::Net::NetTime;
using namespace std::chrono_literals;

// Ticks are 100 ns long: the 250 ms advanced below count as 2,500,000 of them.
constexpr int64_t HOUR = 3600LL * Utils::DateTime::TICKS_PER_SECOND;
// 1 January 2000, 00:00, counted from 1 January of year 1.
constexpr int64_t Y2000 = 630'822'816'000'000'000;
// The same instant as Y2000, on the system clock's scale, so expected ticks can be written as
// Y2000 plus hours.
const std::chrono::system_clock::time_point Y2000_UTC = std::chrono::sys_days{std::chrono::year{2000} / 1 / 1};

// Each test starts with the manual clock at 2000-01-01 00:00 UTC in a +3 h zone: local time reads
// 03:00 and client time 05:00.
class NetTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        clock = std::make_shared<Platform::ManualWallClock>(Y2000_UTC);
        Platform::WallClock::Set(clock);
        UseZone(3h);
    }
    // Clock and zone are set through static calls, so they would outlast the test if not reset
    // here.
    void TearDown() override {
        Platform::TimeZone::Reset();
        Platform::WallClock::Reset();
        TestSupport::ResetGameState();
    }
    static void UseZone(std::chrono::seconds offset) {
        Platform::TimeZone::Set(std::make_shared<Platform::FixedTimeZone>(offset));
    }
    std::shared_ptr<Platform::ManualWallClock> clock;
};

TEST_F(NetTimeTest, StartUpMakesServerTimeTheLocalTimeAndClientTimeTwoHoursLater) {
    EXPECT_EQ(NetTime::LocalNow().Ticks, Y2000 + 3 * HOUR) << "the fixed zone's offset on the UTC clock";
    EXPECT_EQ(NetTime::ClientTime().Ticks, Y2000 + 5 * HOUR);
    EXPECT_EQ(NetTime::ServerTime().Ticks, NetTime::ClientTime().Ticks) << "no delta before a server time";

    NetTime::SetServerTime(NetTime::LocalNow());
    // The delta is server minus client: 03:00 - 05:00 = -2 h.
    EXPECT_EQ(NetTime::ClientServerDelta(), -2 * HOUR);
    // Later readings follow the clock, a clock set back by a day, and a zone change (summer time).
    const auto check = [](const char* when) {
        SCOPED_TRACE(when);
        // Exact equality of two separate readings works because the manual clock moves only
        // through Advance.
        EXPECT_EQ(NetTime::ServerTime(), NetTime::LocalNow());
        EXPECT_EQ(NetTime::ClientTime().Ticks, NetTime::ServerTime().Ticks + 2 * HOUR);
        // The conversion takes the delta away: server time - (-2 h) is client time.
        EXPECT_EQ(NetTime::ToClientTime(NetTime::ServerTime()), NetTime::ClientTime());
    };
    check("at once");
    clock->Advance(90min + 250ms);
    check("an hour and a half on");
    // 03:00 local plus 90 min and 250 ms gives 04:30:00.25.
    EXPECT_EQ(NetTime::ServerTime().Ticks, Y2000 + 3 * HOUR + 90 * 60 * Utils::DateTime::TICKS_PER_SECOND + 2'500'000);
    clock->Advance(-24h);
    check("the clock set back a day");
    const int64_t before = NetTime::ServerTime().Ticks;
    // The clock stands still here; only the offset grows from 3 h to 4 h, which moves server time
    // by exactly one hour.
    UseZone(4h);
    check("summer time");
    EXPECT_EQ(NetTime::ServerTime().Ticks - before, HOUR);
}

TEST_F(NetTimeTest, TimesOutsideTheDateRangeAreRefusedOrHeldAtItsEdge) {
    // Client time is 05:00, so a server time of 10:00 gives a delta of +5 h.
    NetTime::SetServerTime(Utils::DateTime{Y2000 + 10 * HOUR});
    ASSERT_EQ(NetTime::ClientServerDelta(), 5 * HOUR);
    {
        Platform::ScopedLogCapture log;
        // One tick below the range, then one tick above it; each call logs one error.
        NetTime::SetServerTime(Utils::DateTime{-1});
        NetTime::SetServerTime(Utils::DateTime{Utils::DateTime::MAX_TICKS + 1});
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 2);
        EXPECT_EQ(NetTime::ClientServerDelta(), 5 * HOUR) << "a refused time keeps the delta";
    }
    // A server time near the end of the range, with the clock moving on past it.
    NetTime::SetServerTime(Utils::DateTime{Utils::DateTime::MAX_TICKS - HOUR});
    clock->Advance(2h);
    Platform::ScopedLogCapture log;
    // One hour short of the maximum plus two hours would be an hour past it, so the reading stops
    // at MAX_TICKS.
    EXPECT_EQ(NetTime::ServerTime().Ticks, Utils::DateTime::MAX_TICKS);
    EXPECT_EQ(NetTime::ToClientTime(Utils::DateTime{0}).Ticks, 0);
    // Subtracting the large positive delta from INT64_MIN would overflow, so the input comes back
    // unchanged.
    EXPECT_EQ(NetTime::ToClientTime(Utils::DateTime{INT64_MIN}).Ticks, INT64_MIN) << "refused, given back";
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 3);
}

// The system zone is whatever TZ names, read again at every reading.
TEST_F(NetTimeTest, TheSystemZoneFollowsTheZoneTheSystemNames) {
    const char* saved = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    // Drops the fixture's fixed zone, so that LocalNow follows TZ too.
    Platform::TimeZone::Reset();
    const Platform::SystemTimeZone zone;
    // POSIX TZ offsets count hours west of UTC, so the sign is reversed: "-3" means UTC+3 and
    // "9:30" means UTC-9:30.
    const std::vector<std::pair<const char*, std::chrono::minutes>> zones = {
        {"UTC0", 0h}, {"<+03>-3", 3h}, {"<-0930>9:30", -9h - 30min}};
    for (const auto& [tz, offset] : zones) {
        setenv("TZ", tz, 1);
        EXPECT_EQ(zone.OffsetAt(Y2000_UTC), offset) << tz;
        EXPECT_EQ(NetTime::LocalNow().Ticks, Y2000 + std::chrono::duration_cast<std::chrono::seconds>(offset).count() *
                                                          Utils::DateTime::TICKS_PER_SECOND)
            << tz;
    }
    // An unset TZ differs from an empty one, so a variable that was absent is removed again.
    if (previous)
        setenv("TZ", previous->c_str(), 1);
    else
        unsetenv("TZ");
    // Makes the C library take up the restored zone for later tests in this process.
    tzset();
}

} // namespace
} // namespace ServicesTest
