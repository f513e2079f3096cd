#pragma once
#include <cstdint>

namespace Utils {

// The fixed time-scale channels of the game's requesters (Utils::TimeController::SetTimeScale).
// A requester that no longer wants to slow the game asks for 1 on its own channel.
struct TimeScaleChannels {
    static constexpr int64_t TUTORIAL = 0;
    static constexpr int64_t SKILL_INFO_DIALOG = 1;
    static constexpr int64_t SKILL_CIRCLE = 2;
    static constexpr int64_t TUTORIAL_SWIPE_HINT = 4;
    static constexpr int64_t PAUSE_DIALOG = 5;
    static constexpr int64_t BOSS_INFO_DIALOG = 10;
    static constexpr int64_t COUNTDOWN = 64;
    static constexpr int64_t RESET = -1;
};

} // namespace Utils
