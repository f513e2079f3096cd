#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/log.h"
#include "platform/routine.h"
#include "platform/time.h"
#include "platform_fixture.h"

using namespace Platform;
using namespace PlatformTest;

namespace {

enum class WaitKind { NextFrame, Game, Real, Until };

struct WaitCase {
    const char* name;
    WaitKind kind;
    float seconds;
    float timeScale;
    int expectedFrame; // first frame (1-based) on which the second step runs; 0: not within the run
};

Routine WaitOnce(WaitKind kind, float seconds, std::shared_ptr<std::vector<uint64_t>> steps) {
    steps->push_back(Time::FrameCount());
    switch (kind) {
    case WaitKind::NextFrame: co_await NextFrame{}; break;
    case WaitKind::Game: co_await WaitGameSeconds{seconds}; break;
    case WaitKind::Real: co_await WaitRealSeconds{seconds}; break;
    case WaitKind::Until: co_await WaitUntil{[] { return Time::FrameCount() >= 5; }}; break;
    }
    steps->push_back(Time::FrameCount());
}

class RoutineWaits : public PlatformFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, ResumesOnTheExpectedFrame) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    Host* host = MakeHost();
    auto steps = std::make_shared<std::vector<uint64_t>>();
    ASSERT_TRUE(host->StartRoutine(WaitOnce(c.kind, c.seconds, steps)));
    // The first step ran inside the starting call, before any frame.
    ASSERT_EQ(steps->size(), 1u);
    EXPECT_EQ((*steps)[0], 0u);
    for (int frame = 1; frame <= 80 && steps->size() < 2; ++frame) Engine::Step(kDt);
    if (c.expectedFrame == 0) {
        EXPECT_EQ(steps->size(), 1u) << "a game-time wait must stand still at scale 0";
    } else {
        ASSERT_EQ(steps->size(), 2u);
        EXPECT_EQ((*steps)[1], static_cast<uint64_t>(c.expectedFrame));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoutineWaits,
    ::testing::Values(WaitCase{"NextFrame", WaitKind::NextFrame, 0, 1, 1},
                      WaitCase{"GameZeroIsNextFrame", WaitKind::Game, 0, 1, 1},
                      WaitCase{"GameQuarter", WaitKind::Game, 0.25f, 1, 16},
                      WaitCase{"GameQuarterAtHalfSpeed", WaitKind::Game, 0.25f, 0.5f, 32},
                      WaitCase{"GameFrozenAtScaleZero", WaitKind::Game, 0.25f, 0, 0},
                      WaitCase{"RealRunsAtScaleZero", WaitKind::Real, 0.25f, 0, 16},
                      WaitCase{"RealIgnoresSlowMotion", WaitKind::Real, 0.25f, 0.2f, 16},
                      WaitCase{"NextFrameAtScaleZero", WaitKind::NextFrame, 0, 0, 1},
                      WaitCase{"UntilPredicate", WaitKind::Until, 0, 1, 5}),
    [](const auto& info) { return std::string(info.param.name); });

struct Counter {
    explicit Counter(int& n) : alive(n) { ++alive; }
    ~Counter() { --alive; }
    int& alive;
};

Routine Forever(std::shared_ptr<int> steps) {
    while (true) {
        ++*steps;
        co_await NextFrame{};
    }
}

class RoutineTest : public PlatformFixture {};

TEST_F(RoutineTest, StopFromInsideEndsTheRoutineAndFreesItsLocals) {
    Host* host = MakeHost();
    int alive = 0;
    auto handle = std::make_shared<RoutineHandle>();
    auto steps = std::make_shared<int>(0);
    auto body = [](Host* h, std::shared_ptr<RoutineHandle> self, std::shared_ptr<int> n, int* a) -> Routine {
        Counter local(*a);
        co_await NextFrame{};
        ++*n;
        h->StopRoutine(*self);
        co_await NextFrame{};
        ++*n; // never reached
    };
    *handle = *host->StartRoutine(body(host, handle, steps, &alive));
    EXPECT_EQ(alive, 1);
    Engine::StepFrames(3, kDt);
    EXPECT_EQ(*steps, 1);
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(Routines::IsRunning(*handle));
}

TEST_F(RoutineTest, AResetFromInsideARoutineEndsEveryRoutineAndTheResettingOneOnReturn) {
    Host* host = MakeHost();
    int alive = 0;
    auto others = std::make_shared<int>(0);
    auto after = std::make_shared<int>(0);
    auto resetting = [](std::shared_ptr<int> n, int* a) -> Routine {
        Counter local(*a);
        co_await NextFrame{};
        Routines::Reset();
        // The step goes on to its next suspension, and its frame is destroyed only then.
        ++*n;
        co_await NextFrame{};
        ++*n; // never reached
    };
    host->StartRoutine(Forever(others));
    host->StartRoutine(resetting(after, &alive));
    host->StartRoutine(Forever(others));
    EXPECT_EQ(alive, 1);
    Engine::StepFrames(3, kDt);
    EXPECT_EQ(*after, 1);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(Routines::Count(), 0u);
    // Both others stepped at the start and on the first frame; the second was ended before its turn.
    EXPECT_EQ(*others, 3);
    // The table takes new routines after the reset.
    auto steps = std::make_shared<int>(0);
    ASSERT_TRUE(host->StartRoutine(Forever(steps)));
    Engine::StepFrames(2, kDt);
    EXPECT_EQ(*steps, 3);
}

TEST_F(RoutineTest, AWaitLetsTheEarlierWaitsPredicateGoAndAStoredPredicateIsCopied) {
    Host* host = MakeHost();
    int alive = 0;
    auto steps = std::make_shared<std::vector<uint64_t>>();
    auto body = [](std::shared_ptr<std::vector<uint64_t>> s, int* a) -> Routine {
        auto held = std::make_shared<Counter>(*a);
        co_await WaitUntil{[held] { return Time::FrameCount() >= 2; }};
        held.reset();
        s->push_back(Time::FrameCount());
        // The predicate of the wait before, and what it holds, go when the next wait begins.
        co_await WaitGameSeconds{0.05f};
        s->push_back(Time::FrameCount());
        // A wait kept in a variable is copied, so it can be awaited again.
        const WaitUntil odd{[] { return Time::FrameCount() % 2 == 1; }};
        co_await odd;
        s->push_back(Time::FrameCount());
        co_await odd;
        s->push_back(Time::FrameCount());
    };
    host->StartRoutine(body(steps, &alive));
    EXPECT_EQ(alive, 1);
    Engine::StepFrames(2, kDt);
    ASSERT_EQ(steps->size(), 1u);
    EXPECT_EQ((*steps)[0], 2u);
    EXPECT_EQ(alive, 0);
    Engine::StepFrames(10, kDt);
    ASSERT_EQ(steps->size(), 4u);
    // Four frames of a 64th of a second are the first to reach 0.05 s.
    EXPECT_EQ((*steps)[1], 6u);
    EXPECT_EQ((*steps)[2], 7u);
    EXPECT_EQ((*steps)[3], 9u);
}

TEST_F(RoutineTest, StopByHandleFromOutside) {
    Host* host = MakeHost();
    auto steps = std::make_shared<int>(0);
    auto h = host->StartRoutine(Forever(steps));
    Engine::StepFrames(2, kDt);
    host->StopRoutine(*h);
    Engine::StepFrames(2, kDt);
    EXPECT_EQ(*steps, 3);
    // A stale handle stops nothing and is harmless.
    host->StopRoutine(*h);
}

TEST_F(RoutineTest, AThrowingRoutineEndsAloneAndIsLogged) {
    ScopedLogCapture log;
    Host* host = MakeHost();
    auto other = std::make_shared<int>(0);
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    host->StartRoutine(failing());
    host->StartRoutine(Forever(other));
    Engine::StepFrames(3, kDt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(*other, 4);
    EXPECT_EQ(Routines::CountOfHost(host->HostId()), 1u);
}

TEST_F(RoutineTest, DestroyingTheHostStopsItsRoutines) {
    Host* host = MakeHost();
    int alive = 0;
    auto body = [](int* a) -> Routine {
        Counter local(*a);
        while (true) co_await NextFrame{};
    };
    host->StartRoutine(body(&alive));
    EXPECT_EQ(alive, 1);
    SceneObject::Destroy(host->GetSceneObject());
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheHostStopsRoutinesAndAnInactiveHostStartsNone) {
    ScopedLogCapture log;
    Host* host = MakeHost();
    auto steps = std::make_shared<int>(0);
    host->StartRoutine(Forever(steps));
    host->Owner().SetActive(false);
    EXPECT_EQ(Routines::Count(), 0u);
    EXPECT_FALSE(host->StartRoutine(Forever(steps)).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
    EXPECT_EQ(*steps, 1);
}

TEST_F(RoutineTest, ALaterStepNeverRunsInTheFrameItWasResumedFrom) {
    Host* host = MakeHost();
    auto frames = std::make_shared<std::vector<uint64_t>>();
    // A routine started by another routine during the routine stage runs its first step at once,
    // then waits for a later frame like everyone else.
    auto child = [](std::shared_ptr<std::vector<uint64_t>> f) -> Routine {
        for (int i = 0; i < 3; ++i) {
            f->push_back(Time::FrameCount());
            co_await NextFrame{};
        }
    };
    auto parent = [child](Host* h, std::shared_ptr<std::vector<uint64_t>> f) -> Routine {
        co_await NextFrame{};
        h->StartRoutine(child(f));
    };
    host->StartRoutine(parent(host, frames));
    Engine::StepFrames(5, kDt);
    EXPECT_EQ(*frames, (std::vector<uint64_t>{1, 2, 3}));
}

struct StartsInUpdate : BehaviourOf<StartsInUpdate> {
    std::shared_ptr<std::vector<uint64_t>> frames = std::make_shared<std::vector<uint64_t>>();
    bool started = false;
    void Update() override {
        if (started) return;
        started = true;
        auto body = [](std::shared_ptr<std::vector<uint64_t>> f) -> Routine {
            f->push_back(Time::FrameCount());
            co_await NextFrame{};
            f->push_back(Time::FrameCount());
        };
        StartRoutine(body(frames));
    }
};

TEST_F(RoutineTest, ARoutineStartedInUpdateWaitsForTheNextFrame) {
    auto* b = SceneObject::Create("o")->AddBehaviour<StartsInUpdate>();
    Engine::StepFrames(3, kDt);
    EXPECT_EQ(*b->frames, (std::vector<uint64_t>{1, 2}));
}

TEST_F(RoutineTest, SchedulerStageRunsAfterTheRoutineStage) {
    Host* host = MakeHost();
    auto order = std::make_shared<std::vector<int>>();
    auto tagged = [](int tag, std::shared_ptr<std::vector<int>> o) -> Routine {
        co_await NextFrame{};
        o->push_back(tag);
    };
    host->StartRoutine(tagged(2, order), RoutineStage::Scheduler);
    host->StartRoutine(tagged(1, order));
    Engine::Step(kDt);
    EXPECT_EQ(*order, (std::vector<int>{1, 2}));
}

} // namespace
