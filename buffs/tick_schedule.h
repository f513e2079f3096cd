#pragma once
#include "platform/routine.h"
#include "platform/time.h"

namespace Brevane {

// The due times of a routine's periodic ticks, whole periods of game time after its start. Waiting
// one period after the frame of the previous tick instead would add the frames' rounding up, a
// frame a tick, and at a low frame rate push the last tick past the end of its buff.
class TickSchedule {
public:
    // Starts counting now.
    explicit TickSchedule(float period)
        : start_(Platform::Time::GameTimeAsDouble()), period_(static_cast<double>(period)) {}

    // The wait until the next tick is due; a tick already overdue comes on the next frame.
    Platform::WaitGameSeconds Next() {
        ++waits_;
        return {static_cast<float>(start_ + waits_ * period_ - Platform::Time::GameTimeAsDouble())};
    }

private:
    double start_;
    double period_;
    double waits_ = 0.0;
};

} // namespace Brevane
