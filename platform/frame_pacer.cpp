#include "platform/frame_pacer.h"

namespace Platform {

FramePacer::Clock::duration FramePacer::WaitAfterFrame(Clock::time_point frameStart, Clock::time_point now,
                                                       int targetFrameRate) {
    if (targetFrameRate <= 0) {
        rate_ = 0;
        return Clock::duration::zero();
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
    // A new rate, the first frame, or a frame that started more than a period behind its slot
    // starts the schedule again from this frame.
    if (rate_ != targetFrameRate || frameStart > next_ + period) next_ = frameStart;
    rate_ = targetFrameRate;
    next_ += period;
    if (next_ <= now) {
        // This frame took longer than its period: the next one starts at once, on a new schedule.
        next_ = now;
        return Clock::duration::zero();
    }
    return next_ - now;
}

} // namespace Platform
