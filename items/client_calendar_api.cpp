/*
 * Decides a calendar claim locally and raises the answer before TakeReward returns. The checks for
 * state, config and time come first, and a refusal there answers empty with the state untouched.
 * An accepted claim advances the counts in place on the live component, rolls the drops, asks for
 * a save and then answers with a copy of the state. CalendarSystem listens for that answer and
 * puts the copy into a fresh component.
 */
#include "items/client_calendar_api.h"

#include <exception>
#include <string>
#include <vector>

#include "interfaces/api/progress_api.h"
#include "interfaces/injection.h"
#include "interfaces/stored/date_time.h"
#include "items/calendar_components.h"
#include "items/calendar_data.h"
#include "items/calendar_reward_config.h"
#include "items/calendar_system.h"
#include "items/item_types.h"
#include "items/reward_randomizer.h"
#include "meta/level_utils.h"
#include "platform/log.h"
#include "interfaces/net/net_time.h"

namespace Brevane {

using Ostrum::Net::NetTime;

namespace {

// A plain cast would wrap 40000 to -25536; here it becomes 32767, and -40000 becomes -32768.
int16_t To16Bits(int32_t value, const char* what) {
    if (value > INT16_MAX || value < INT16_MIN) {
        Platform::Log::Error(std::string("ClientCalendarApi: the ") + what + " " + std::to_string(value) +
                             " does not fit the calendar state: it is held at the nearest bound");
        return value > INT16_MAX ? INT16_MAX : INT16_MIN;
    }
    return static_cast<int16_t>(value);
}

// to - from in ticks, held at the 64-bit bounds: a stored time may be anything.
int64_t SpanTicks(int64_t from, int64_t to) {
    int64_t span = 0;
    // The sign of the true result picks the bound. A stored time near INT64_MIN gives INT64_MAX,
    // which TakeReward reads as a very long wait: the claim opens, but outside the streak window.
    if (__builtin_sub_overflow(to, from, &span)) return to < from ? INT64_MIN : INT64_MAX;
    return span;
}

::Utils::DateTime OneDayAfter(int64_t ticks) {
    // The day is subtracted from the limit rather than added to the ticks, so the test itself
    // cannot overflow.
    if (ticks > ::Utils::DateTime::MAX_TICKS - ClientCalendarApi::DAY_TICKS) {
        Platform::Log::Error("ClientCalendarApi: a day after " + std::to_string(ticks) +
                             " is past the date range: the last date is used");
        return ::Utils::DateTime{::Utils::DateTime::MAX_TICKS};
    }
    return ::Utils::DateTime{ticks + ClientCalendarApi::DAY_TICKS};
}

// The index is not checked here, and both callers make sure that the list is not empty.
std::vector<DropData> Roll(const std::vector<CalendarRewardData>& entries, int32_t index) {
    return RewardRandomizer::GetDrop(LevelUtils::GetLeveledValue(entries, index).DropPackConfigPath,
                                     ClientCalendarApi::REWARD_LEVEL);
}

} // namespace

CalendarStateData::CalendarStateData(::Utils::DateTime rewardAvailableTime, int32_t takenCount, int32_t streakCount)
    : LastRewardTime(rewardAvailableTime), Progress(To16Bits(takenCount, "taken count")),
      Streak(To16Bits(streakCount, "streak count")) {}

void ClientCalendarApi::TakeReward() {
    CalendarStateComponent* state = CalendarSystem::GetState();
    if (!state) {
        Platform::Log::Error("ClientCalendarApi: a claim with no calendar state: nothing is given");
        OnRewardTaken.Invoke(CalendarRewardRequestData{});
        return;
    }
    std::shared_ptr<const CalendarRewardConfig> config;
    try {
        config = CalendarRewardConfig::INSTANCE();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("ClientCalendarApi: no \"") + std::string(CalendarRewardConfig::KEY) +
                             "\": nothing is given: " + error.what());
        OnRewardTaken.Invoke(CalendarRewardRequestData{});
        return;
    }
    // Signed sizes let the later subtractions go below 0: with no streak entries, streakCount - 1
    // is -1, where an unsigned size would wrap to a huge number.
    const auto dailyCount = static_cast<int64_t>(config->DailyRewards.size());
    const auto streakCount = static_cast<int64_t>(config->StreakRewards.size());
    if (dailyCount == 0) {
        Platform::Log::Error(std::string("ClientCalendarApi: \"") + std::string(CalendarRewardConfig::KEY) +
                             "\" has no daily rewards: nothing is given");
        OnRewardTaken.Invoke(CalendarRewardRequestData{});
        return;
    }

    const int64_t now = NetTime::ServerTime().Ticks;
    const int64_t sinceLast = SpanTicks(state->LastTakingTime, now);
    // Exactly one day is still too early. A server time behind the reference time gives a negative
    // span and is refused too.
    if (sinceLast <= DAY_TICKS) {
        OnRewardTaken.Invoke(CalendarRewardRequestData{});
        return;
    }

    // The daily entry; a count past the list reads its last entry.
    const int32_t dailyIndex = state->TakenCount;
    // The old count is the entry to roll: a count of 4 rolls index 4 and leaves 5. Adding to
    // INT32_MAX would be undefined, so it stays there.
    state->TakenCount = dailyIndex < INT32_MAX ? dailyIndex + 1 : INT32_MAX;
    std::vector<DropData> reward = Roll(config->DailyRewards, dailyIndex);

    // A claim within two days of the reference time keeps the streak.
    if (sinceLast < 2 * DAY_TICKS) {
        // At -1 the claim gives no streak reward and only moves the count to 0. With three streak
        // entries, the next claims in time roll 0, 1 and 2, and the one that rolls 2 sets the
        // count back to 0.
        const int32_t s = state->StreakCount;
        if (s >= 0) {
            if (streakCount == 0) {
                Platform::Log::Error(std::string("ClientCalendarApi: \"") +
                                     std::string(CalendarRewardConfig::KEY) +
                                     "\" has no streak rewards: the streak gives nothing");
            } else {
                std::vector<DropData> streak = Roll(config->StreakRewards, s);
                reward.insert(reward.end(), streak.begin(), streak.end());
            }
        }
        // After the last streak entry the streak starts again; a count left past the end of a
        // shorter list does too, so it cannot grow for ever on the last entry.
        state->StreakCount = s >= streakCount - 1 ? 0 : s + 1;
    }

    // After the last daily entry the calendar continues 16 entries before its end (a count left
    // past the end of a shorter list too).
    if (state->TakenCount >= dailyCount) {
        if (dailyCount < WRAP_BACK)
            Platform::Log::Error("ClientCalendarApi: \"" + std::string(CalendarRewardConfig::KEY) + "\" has " +
                                 std::to_string(dailyCount) + " daily rewards, fewer than " +
                                 std::to_string(WRAP_BACK) + ": the count falls below 0 and the first entry stands in "
                                 "until it is reached again");
        // With 30 daily entries, the claim of index 29 makes the count 30 and this sets it to 14,
        // so indexes 14 to 29 repeat from then on.
        state->TakenCount = static_cast<int32_t>(dailyCount - WRAP_BACK);
    }

    state->LastTakingTime = NetTime::ServerTime().Ticks;
    if (Injection::PROGRESS_SAVER)
        Injection::PROGRESS_SAVER->SaveCalendarState();
    else
        Platform::Log::Error("ClientCalendarApi: no progress saver keeps the calendar state");

    // Copied before the answer is raised, because CalendarSystem replaces the component during
    // that call and the state pointer must not be read afterwards.
    CalendarStateData data(OneDayAfter(state->LastTakingTime), state->TakenCount, state->StreakCount);
    OnRewardTaken.Invoke(CalendarRewardRequestData(data, std::move(reward)));
}

} // namespace Brevane
