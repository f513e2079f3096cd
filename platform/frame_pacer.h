#pragma once
#include <chrono>

namespace Platform {

// Paces a frame loop by the clock: frames start one period of the target rate apart, on a
// schedule, so the rate holds on average whatever the display does (a display may report vsync
// without waiting for it, and a loop that trusts it draws as fast as it can). A frame that comes
// late moves the schedule to itself instead of hurrying the next ones.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // How long to wait, at `now`, before the next frame may start; `frameStart` is when the frame
    // just drawn started. No wait for a target of 0 or less (as fast as the platform presents).
    Clock::duration WaitAfterFrame(Clock::time_point frameStart, Clock::time_point now, int targetFrameRate);

private:
    Clock::time_point next_{};
    int rate_ = 0;
};

} // namespace Platform
