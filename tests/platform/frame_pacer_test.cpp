#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "platform/frame_pacer.h"

using namespace std::chrono_literals;
using Platform::FramePacer;

namespace {

using Clock = FramePacer::Clock;
using Ms = std::chrono::duration<double, std::milli>;

// One frame of a made-up run: it takes `cost` ms of the loop's clock, at the given target rate.
struct Frame {
    double cost;
    int rate;
    double expectedWait; // ms
};

struct PacerCase {
    const char* name;
    std::vector<Frame> frames;
};

// The loop as the window runs it, on a clock that moves only by the frames' costs and the waits.
std::vector<double> Waits(const std::vector<Frame>& frames) {
    FramePacer pacer;
    Clock::time_point now{1h};
    std::vector<double> waits;
    for (const Frame& f : frames) {
        const Clock::time_point start = now;
        now += std::chrono::duration_cast<Clock::duration>(Ms(f.cost));
        const Clock::duration wait = pacer.WaitAfterFrame(start, now, f.rate);
        waits.push_back(Ms(wait).count());
        now += wait;
    }
    return waits;
}

TEST(FramePacerTest, FramesStartOnePeriodApartWhateverTheyCost) {
    const double p60 = 1000.0 / 60, p30 = 1000.0 / 30;
    const PacerCase cases[] = {
        // A still screen drawn in 1 ms waits out the rest of every period.
        {"cheap frames", {{1, 60, p60 - 1}, {1, 60, p60 - 1}, {1, 60, p60 - 1}}},
        // Uneven frames still start on the schedule.
        {"uneven frames", {{2, 60, p60 - 2}, {10, 60, p60 - 10}, {0, 60, p60}}},
        // Energy saving halves the rate from the next frame on.
        {"rate lowered", {{1, 60, p60 - 1}, {1, 30, p30 - 1}, {1, 30, p30 - 1}}},
        // A frame longer than its period starts the next at once, and the ones after are not hurried.
        {"late frame", {{1, 60, p60 - 1}, {40, 60, 0}, {1, 60, p60 - 1}}},
        // No target: the platform's presenting paces the loop.
        {"no target", {{1, -1, 0}, {1, 0, 0}}},
    };
    for (const auto& c : cases) {
        const std::vector<double> waits = Waits(c.frames);
        ASSERT_EQ(waits.size(), c.frames.size());
        for (std::size_t i = 0; i < waits.size(); ++i)
            EXPECT_NEAR(waits[i], c.frames[i].expectedWait, 1e-3) << c.name << ", frame " << i;
    }
}

} // namespace
