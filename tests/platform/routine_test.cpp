/*
 * Checks on which frame each kind of wait ends, in which order routines step, and when their
 * locals are freed. The routines write frame numbers or counts into logs they share with the test
 * through shared_ptr, and the test steps the engine and compares the logs with values worked out
 * by hand. One parameterised test instead runs random scripts beside a simple model of the runner
 * and compares both logs after every frame. Others stop, reset, throw or destroy from inside a
 * pass, while the runner is still going through its routines.
 */
#include <algorithm>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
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

// The log is taken by value, so the coroutine frame owns a share of it across the wait. A finished
// run leaves two entries: the frame it was started on and the frame its wait ended on.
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
    // Stops as soon as the second entry appears. The longest finite wait in the table takes 32
    // frames, so 80 leaves ample room before a wait counts as frozen.
    for (int frame = 1; frame <= 80 && steps->size() < 2; ++frame) Engine::Step(kDt);
    if (c.expectedFrame == 0) {
        EXPECT_EQ(steps->size(), 1u) << "a game-time wait must stand still at scale 0";
    } else {
        ASSERT_EQ(steps->size(), 2u);
        EXPECT_EQ((*steps)[1], static_cast<uint64_t>(c.expectedFrame));
    }
}

// A step is 1/64 s, so 0.25 s takes 16 frames. At scale 0.5 each frame adds only 1/128 s of game
// time, which makes 32, while a real wait takes 16 at whatever scale.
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

// Kept as a local or a capture, it shows through the test's int whether a coroutine frame or a
// predicate has been destroyed. It holds a reference, so the int must outlive it.
struct Counter {
    explicit Counter(int& n) : alive(n) { ++alive; }
    ~Counter() { --alive; }
    int& alive;
};

// Counts before it waits, so the starting call already adds one: after n frames the count is n +
// 1.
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
    // Filled in only when StartRoutine returns, which is after the routine's first step. The body
    // may therefore read it from its second step on, but not before its first wait.
    auto handle = std::make_shared<RoutineHandle>();
    auto steps = std::make_shared<int>(0);
    // What the routine needs comes in as parameters, because these are copied into the coroutine
    // frame. Captures would stay in the lambda object, which the routine does not keep alive.
    auto body = [](Host* h, std::shared_ptr<RoutineHandle> self, std::shared_ptr<int> n, int* a) -> Routine {
        Counter local(*a);
        co_await NextFrame{};
        ++*n;
        // A coroutine frame cannot be destroyed while its code is running, so this call returns
        // and the routine ends at the wait below.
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
    // Stands between the other two in start order, so the reset comes after one of them has had
    // its turn on frame 1 and before the other has.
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
        // The local pointer and the predicate's copy share one Counter, so alive stays at 1 until
        // both let go. Once the local is reset, only a predicate still kept by the runner could
        // hold the count up.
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
        // This wait begins on frame 7, which is odd itself, but its predicate is first asked on
        // frame 8. It therefore ends on frame 9 and not at once.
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
        // Thrown on frame 1, before the other routine's turn. The other's count of 4, one from the
        // start and one for each of three frames, shows that the pass went on.
        throw std::runtime_error("boom");
    };
    host->StartRoutine(failing());
    host->StartRoutine(Forever(other));
    Engine::StepFrames(3, kDt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(*other, 4);
    // The failed routine has left the table; only the endless one still belongs to the host.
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
    // No frame is stepped between this call and the checks, so the routine and its locals must be
    // gone when Destroy returns.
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
    // Calling Forever only makes the coroutine; its body waits for the runner to accept it. The
    // refused one thus never counts, and steps stays at the 1 of the first start.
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
    // The captured child lives in the lambda object and not in the coroutine frame, so parent must
    // exist for as long as its routine can step. As a local of the test it does.
    auto parent = [child](Host* h, std::shared_ptr<std::vector<uint64_t>> f) -> Routine {
        co_await NextFrame{};
        h->StartRoutine(child(f));
    };
    host->StartRoutine(parent(host, frames));
    Engine::StepFrames(5, kDt);
    // The child starts on frame 1, hence 1, 2 and 3. Its third wait ends on frame 4, but that only
    // leaves the loop and writes nothing.
    EXPECT_EQ(*frames, (std::vector<uint64_t>{1, 2, 3}));
}

struct StartsInUpdate : BehaviourOf<StartsInUpdate> {
    std::shared_ptr<std::vector<uint64_t>> frames = std::make_shared<std::vector<uint64_t>>();
    bool started = false;
    void Update() override {
        // Update runs on every frame; without the flag each of them would start another routine
        // and add entries to the list.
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
    // The start inside Update gives the 1. Nothing later in frame 1 may resume the routine, so the
    // second entry is 2.
    EXPECT_EQ(*b->frames, (std::vector<uint64_t>{1, 2}));
}

TEST_F(RoutineTest, SchedulerStageRunsAfterTheRoutineStage) {
    Host* host = MakeHost();
    auto order = std::make_shared<std::vector<int>>();
    auto tagged = [](int tag, std::shared_ptr<std::vector<int>> o) -> Routine {
        co_await NextFrame{};
        o->push_back(tag);
    };
    // Started before the other one on purpose: start order alone would give {2, 1}, so the
    // expected {1, 2} can only come from the order of the stages.
    host->StartRoutine(tagged(2, order), RoutineStage::Scheduler);
    host->StartRoutine(tagged(1, order));
    Engine::Step(kDt);
    EXPECT_EQ(*order, (std::vector<int>{1, 2}));
}

// The runner against a plain model of it: every frame, each routine in start order counts its own
// wait (adding the frame's step to what it has waited) and steps when the wait is over. Whatever the
// runner keeps aside or orders by due time must give the same steps on the same frames in the same
// order, through time scale changes and frame steps that make sums round.
namespace model {

enum class W { Next, Game, Real, Until };
struct Wait {
    W kind;
    float seconds;
    int every; // Until: over on frames divisible by this
};
struct Script {
    uint64_t startBefore; // started between frames, before this one
    std::vector<Wait> waits;
};
struct Step {
    uint64_t frame;
    int tag;
    friend bool operator==(const Step&, const Step&) = default;
    // GoogleTest finds this by argument-dependent lookup and uses it to print the entries when two
    // logs differ.
    friend void PrintTo(const Step& s, std::ostream* os) { *os << "routine " << s.tag << " on frame " << s.frame; }
};

// The waits are taken by value because the loop keeps a reference into the vector across each
// suspension, so the vector has to live in the coroutine frame.
Routine Scripted(int tag, std::vector<Wait> waits, std::shared_ptr<std::vector<Step>> log) {
    log->push_back({Time::FrameCount(), tag});
    for (const Wait& w : waits) {
        switch (w.kind) {
        case W::Next: co_await NextFrame{}; break;
        case W::Game: co_await WaitGameSeconds{w.seconds}; break;
        case W::Real: co_await WaitRealSeconds{w.seconds}; break;
        case W::Until: {
            // Copied out so that the predicate carries its own number and does not refer back to
            // the loop's variable.
            const int every = w.every;
            co_await WaitUntil{[every] { return Time::FrameCount() % static_cast<uint64_t>(every) == 0; }};
            break;
        }
        }
        log->push_back({Time::FrameCount(), tag});
    }
}

struct Running {
    // Points into the test's vector of scripts. That vector is complete before the first Running
    // is made, and growing it afterwards would leave this pointer dangling.
    const Script* script;
    std::size_t next = 0;
    double elapsed = 0.0;
};

// Plays one frame of the model. The position in the vector is both the routine's tag and its place
// in start order, and as each is visited once, none can step twice in a frame.
void Frame(std::vector<Running>& running, uint64_t frame, float dt, float realDt, std::vector<Step>& log) {
    for (std::size_t tag = 0; tag < running.size(); ++tag) {
        Running& r = running[tag];
        // A finished routine keeps its place, since taking it out would shift the tags of those
        // behind it.
        if (r.next >= r.script->waits.size()) continue;
        const Wait& w = r.script->waits[r.next];
        bool over = true;
        switch (w.kind) {
        case W::Next: break;
        case W::Game:
            r.elapsed += static_cast<double>(dt);
            // Reaching the length exactly ends the wait. Lengths of 0 and below are over on the
            // first frame, even when that frame's step is 0.
            over = !(r.elapsed < static_cast<double>(w.seconds));
            break;
        case W::Real:
            r.elapsed += static_cast<double>(realDt);
            over = !(r.elapsed < static_cast<double>(w.seconds));
            break;
        case W::Until: over = frame % static_cast<uint64_t>(w.every) == 0; break;
        }
        if (!over) continue;
        log.push_back({frame, static_cast<int>(tag)});
        ++r.next;
        // Time beyond the length is dropped, not carried over: a 0.05 s wait that ends at 0.0625 s
        // gives nothing of the extra 0.0125 s to the next wait.
        r.elapsed = 0.0;
    }
}

struct FrameStep {
    float realDt;
    float scale;
};

struct Case {
    const char* name;
    unsigned seed;
    // Draws from the same generator that made the scripts, after they are complete, so a case's
    // seed fixes its scripts and its frame steps together.
    FrameStep (*step)(int frame, std::mt19937& random);
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

FrameStep Sixtieths(int, std::mt19937&) { return {1.0f / 60.0f, 1.0f}; }
FrameStep ScaleChanges(int frame, std::mt19937&) {
    static constexpr float kScales[] = {1.0f, 0.5f, 0.0f, 0.3f, 2.0f, 0.2f};
    // The scale changes every 37 frames. Frame 80 gives 80 / 37 = 2 and so scale 0: from frame 74
    // to 110 game waits stand still while real ones go on.
    return {1.0f / 60.0f, kScales[(frame / 37) % 6]};
}
FrameStep Uneven(int, std::mt19937& random) {
    // The standard leaves this distribution's exact results to the library, so the steps may
    // differ between standard libraries. The comparison still holds, as runner and model get the
    // same ones.
    std::uniform_real_distribution<float> dt(0.004f, 0.05f);
    // Values in braces are evaluated left to right, so the step is drawn before the scale.
    return {dt(random), random() % 4 == 0 ? 0.7f : 1.0f};
}
// Steps whose lowest bits are far below the sums', and one far above every wait.
FrameStep TinyAndHuge(int frame, std::mt19937& random) {
    if (frame == 400) return {1.0e6f, 1.0f};
    switch (random() % 40) {
    case 0: return {1.0e-9f, 1.0f};
    // Too small for a normal float, so it is subnormal. Added to a sum as large as 1/64 s it
    // leaves even a double unchanged.
    case 1: return {1.0e-40f, 1.0f};
    case 2: return {0.0f, 1.0f};
    // Real time moves on normally here, while game time gains only about 1.6e-9 s.
    case 3: return {1.0f / 64.0f, 1.0e-7f};
    default: return {1.0f / 64.0f, 1.0f};
    }
}

// Sums far above some of their steps, so that adding a step rounds.
FrameStep RoundingSums(int, std::mt19937& random) {
    // Near 3 s the last place of a double is 2^-51, while the float 1e-9 has bits down to 2^-53,
    // so that sum cannot be exact.
    static constexpr float kSteps[] = {1.0f / 64.0f, 1.0e-9f, 0.37f, 1.0e-9f, 3.0f, 1.0e-9f, 1.0f / 3.0f};
    return {kSteps[random() % std::size(kSteps)], 1.0f};
}

} // namespace model

class RoutinesMatchTheModel : public PlatformFixture, public ::testing::WithParamInterface<model::Case> {};

TEST_P(RoutinesMatchTheModel, SameStepsOnTheSameFramesInTheSameOrder) {
    using namespace model;
    const Case& c = GetParam();
    std::mt19937 random(c.seed);
    // 0 and -1 must be over on the next frame. 1/64 and 1/60 equal a whole step of some cases,
    // which tests the wait whose sum lands exactly on its length.
    static constexpr float kSeconds[] = {0.0f,  -1.0f, 1.0f / 64.0f, 1.0f / 60.0f, 0.05f, 0.1f, 0.25f,
                                         1.0f / 3.0f, 0.5f,  1.0f,         2.5f,         0.7f, 1.0e-9f};
    // Twelve start before the first frame, the rest between later frames, in start order.
    std::vector<uint64_t> starts(30, 0);
    for (std::size_t i = 12; i < starts.size(); ++i) starts[i] = random() % 300;
    // The index becomes the tag and must follow start order. The starting loop also stops at the
    // first script that is not yet due, so an unsorted early one would be held back.
    std::sort(starts.begin(), starts.end());
    std::vector<Script> scripts;
    for (uint64_t start : starts) {
        Script script{start, {}};
        for (int n = 0; n < 12; ++n) {
            // Of the ten values two give a next-frame wait, four a game wait, two a real wait and
            // two a predicate. The length and the divisor, 2 to 6, are drawn for every kind,
            // though a kind uses at most one of them.
            const unsigned pick = random() % 10;
            const W kind = pick < 2 ? W::Next : pick < 6 ? W::Game : pick < 8 ? W::Real : W::Until;
            script.waits.push_back({kind, kSeconds[random() % std::size(kSeconds)], 2 + static_cast<int>(random() % 5)});
        }
        scripts.push_back(std::move(script));
    }

    Host* host = MakeHost();
    auto log = std::make_shared<std::vector<Step>>();
    std::vector<Step> expected;
    std::vector<Running> running;
    std::size_t started = 0;
    constexpr int kFrames = 600;
    for (int frame = 1; frame <= kFrames; ++frame) {
        // A start value is first below the frame number one frame later: 0 starts before frame 1,
        // and 5 starts once frame 5 has run and before frame 6.
        for (; started < scripts.size() && scripts[started].startBefore < static_cast<uint64_t>(frame); ++started) {
            ASSERT_TRUE(host->StartRoutine(Scripted(static_cast<int>(started), scripts[started].waits, log)));
            // The first step runs inside StartRoutine, so the model notes it here, under the
            // number of the frame last finished.
            expected.push_back({Time::FrameCount(), static_cast<int>(started)});
            running.push_back({&scripts[started]});
        }
        const FrameStep step = c.step(frame, random);
        Time::SetTimeScale(step.scale);
        Engine::Step(step.realDt);
        // The model runs after the engine's step and takes the step lengths from Time, so both
        // sides add the same floats and the scaling is not worked out a second time.
        Frame(running, Time::FrameCount(), Time::DeltaTime(), Time::RealDeltaTime(), expected);
        ASSERT_EQ(*log, expected) << "first differs by frame " << frame;
    }
    // Enough waits ended for the run to have tried every path.
    EXPECT_GT(log->size(), 150u);
}

INSTANTIATE_TEST_SUITE_P(Table, RoutinesMatchTheModel,
                         ::testing::Values(model::Case{"Sixtieths", 7, model::Sixtieths},
                                           model::Case{"ScaleChanges", 11, model::ScaleChanges},
                                           model::Case{"UnevenSteps", 13, model::Uneven},
                                           model::Case{"TinyAndHugeSteps", 17, model::TinyAndHuge},
                                           model::Case{"RoundingSums", 19, model::RoundingSums}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, AGameWaitFollowsTheTimeScaleAsItChangesAndARealWaitDoesNot) {
    Host* host = MakeHost();
    auto game = std::make_shared<std::vector<uint64_t>>();
    auto real = std::make_shared<std::vector<uint64_t>>();
    host->StartRoutine(WaitOnce(WaitKind::Game, 0.25f, game));
    host->StartRoutine(WaitOnce(WaitKind::Real, 0.25f, real));
    // 8 frames at full speed wait 0.125 s, 10 frozen ones nothing, and 0.125 s at half speed take 16.
    Engine::StepFrames(8, kDt);
    Time::SetTimeScale(0.0f);
    Engine::StepFrames(10, kDt);
    Time::SetTimeScale(0.5f);
    Engine::StepFrames(15, kDt);
    EXPECT_EQ(game->size(), 1u);
    Engine::Step(kDt);
    EXPECT_EQ(*game, (std::vector<uint64_t>{0, 34}));
    // The real wait runs out in the frozen stretch: 8 frames at full speed and 8 at scale 0 make
    // its 16.
    EXPECT_EQ(*real, (std::vector<uint64_t>{0, 16}));
}

// Steps until stopped, freeing a counted local when it ends.
Routine Counted(std::shared_ptr<int> steps, int* alive, WaitKind kind, float seconds) {
    Counter local(*alive);
    while (true) {
        switch (kind) {
        case WaitKind::NextFrame: co_await NextFrame{}; break;
        case WaitKind::Game: co_await WaitGameSeconds{seconds}; break;
        case WaitKind::Real: co_await WaitRealSeconds{seconds}; break;
        // A predicate that is already true still lets go only on the next frame, so this kind
        // steps once a frame.
        case WaitKind::Until: co_await WaitUntil{[] { return true; }}; break;
        }
        // Comes after the wait, so unlike in Forever the starting call adds nothing.
        ++*steps;
    }
}

TEST_F(RoutineTest, ARoutineStoppedInThePassBeforeItsTurnDoesNotStepWhateverItWaitsFor) {
    Host* host = MakeHost();
    int alive = 0;
    auto handles = std::make_shared<std::vector<RoutineHandle>>();
    auto stopper = [](Host* h, std::shared_ptr<std::vector<RoutineHandle>> victims) -> Routine {
        co_await WaitGameSeconds{2 * kDt};
        for (RoutineHandle v : *victims) h->StopRoutine(v);
    };
    // Started first, so that on frame 2 its turn comes before the victims'. The list is still
    // empty here and is filled below, in time for frame 2.
    host->StartRoutine(stopper(host, handles));
    struct Victim {
        WaitKind kind;
        float seconds;
        std::shared_ptr<int> steps = std::make_shared<int>(0);
    };
    // Each would step on frame 2: its wait is over then, or (the last) it is still waiting.
    std::vector<Victim> victims{{WaitKind::NextFrame, 0}, {WaitKind::Game, 2 * kDt}, {WaitKind::Real, kDt},
                                {WaitKind::Until, 0}, {WaitKind::Game, 10 * kDt}};
    for (Victim& v : victims) handles->push_back(*host->StartRoutine(Counted(v.steps, &alive, v.kind, v.seconds)));
    EXPECT_EQ(alive, 5);
    Engine::StepFrames(2, kDt);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(Routines::Count(), 0u);
    // After frame 1 the next-frame wait, the real wait of one step and the true predicate have
    // each ended once. The game waits of 2 and 10 steps have not.
    const std::vector<int> stepsByFrame1{1, 0, 1, 1, 0};
    for (std::size_t i = 0; i < victims.size(); ++i) EXPECT_EQ(*victims[i].steps, stepsByFrame1[i]) << i;
    // Goes on past frame 10, where the longest wait would have been due, to show that nothing
    // stopped comes back.
    Engine::StepFrames(12, kDt);
    for (std::size_t i = 0; i < victims.size(); ++i) EXPECT_EQ(*victims[i].steps, stepsByFrame1[i]) << i;
}

TEST_F(RoutineTest, ARoutineStoppedInThePassAfterItsTurnHasSteppedOnceAndEnds) {
    Host* host = MakeHost();
    int alive = 0;
    auto first = std::make_shared<int>(0);
    auto second = std::make_shared<int>(0);
    host->StartRoutine(Counted(first, &alive, WaitKind::Game, 3 * kDt));
    const RoutineHandle target = *host->StartRoutine(Counted(second, &alive, WaitKind::NextFrame, 0));
    auto later = [](Host* h, RoutineHandle t, std::shared_ptr<int> f) -> Routine {
        while (*f == 0) co_await NextFrame{};
        h->StopRoutine(t);
    };
    // Goes last in start order, so on frame 3 it sees the first routine's count already raised in
    // the same pass.
    host->StartRoutine(later(host, target, first));
    // The first falls due on frame 3; the second steps on its turn, and the last then stops it.
    Engine::StepFrames(3, kDt);
    EXPECT_EQ(*first, 1);
    EXPECT_EQ(*second, 3);
    EXPECT_FALSE(Routines::IsRunning(target));
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(Routines::Count(), 1u);
    Engine::StepFrames(3, kDt);
    // The first routine began a new wait of three steps on frame 3, and that one ends on frame 6.
    EXPECT_EQ(*first, 2);
    EXPECT_EQ(*second, 3);
    // The first routine would go on for ever, and its Counter refers to this test's alive. It has
    // to end while that variable still exists, not in the fixture's cleanup after the test body.
    host->StopAllRoutines();
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, ARoutineStartedByAnotherCountsItsTimeFromTheNextFrameOfItsStage) {
    Host* host = MakeHost();
    auto frames = std::make_shared<std::vector<std::pair<int, uint64_t>>>();
    auto child = [](int tag, float seconds, std::shared_ptr<std::vector<std::pair<int, uint64_t>>> f) -> Routine {
        f->push_back({tag, Time::FrameCount()});
        co_await WaitGameSeconds{seconds};
        f->push_back({tag, Time::FrameCount()});
    };
    auto parent = [child](Host* h, std::shared_ptr<std::vector<std::pair<int, uint64_t>>> f) -> Routine {
        co_await NextFrame{};
        co_await NextFrame{};
        h->StartRoutine(child(1, 2 * kDt, f));
        h->StartRoutine(child(2, 0, f));
        // Were frame 2 counted for the scheduler stage, tag 3 with its wait of one step would end
        // on that very frame, and tag 4 on frame 3.
        h->StartRoutine(child(3, kDt, f), RoutineStage::Scheduler);
        h->StartRoutine(child(4, 2 * kDt, f), RoutineStage::Scheduler);
    };
    host->StartRoutine(parent(host, frames));
    Engine::StepFrames(6, kDt);
    // Started on frame 2; a wait of 0 is over on the next frame; the scheduler stage, which runs after
    // the parent's, does not count frame 2 either.
    const std::vector<std::pair<int, uint64_t>> expected{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {2, 3},
                                                         {3, 3}, {1, 4}, {4, 4}};
    // Within a frame the routine stage writes before the scheduler stage: tag 2 before 3 on frame
    // 3, and tag 1 before 4 on frame 4.
    EXPECT_EQ(*frames, expected);
}

TEST_F(RoutineTest, APredicateThatStopsItsOwnRoutineOrDestroysItsHostEndsItSafely) {
    for (const bool destroyHost : {false, true}) {
        SCOPED_TRACE(destroyHost ? "destroys its host" : "stops its own routine");
        Host* host = MakeHost();
        int alive = 0;
        auto self = std::make_shared<RoutineHandle>();
        auto checks = std::make_shared<int>(0);
        auto body = [](Host* h, std::shared_ptr<RoutineHandle> me, std::shared_ptr<int> n, bool destroy,
                       int* a) -> Routine {
            Counter local(*a);
            auto held = std::make_shared<Counter>(*a);
            // The predicate and what it captures belong to the wait being ended, so on the third
            // check the routine is stopped while the runner is still inside this call.
            co_await WaitUntil{[h, me, n, destroy, held] {
                if (++*n < 3) return false;
                if (destroy) SceneObject::Destroy(h->GetSceneObject());
                else h->StopRoutine(*me);
                // Reports the wait as over, yet the body must not go on: resuming it would raise
                // the count from 3 to 4.
                return true;
            }};
            ++*n; // never reached
        };
        *self = *host->StartRoutine(body(host, self, checks, destroyHost, &alive));
        // One Counter is the plain local; the other is held jointly by the local pointer and the
        // predicate.
        EXPECT_EQ(alive, 2);
        Engine::StepFrames(5, kDt);
        EXPECT_EQ(*checks, 3);
        EXPECT_EQ(alive, 0);
        EXPECT_FALSE(Routines::IsRunning(*self));
        Engine::Reset();
    }
}

TEST_F(RoutineTest, AResetInThePassEndsTheRestAndWhatItStartsStepsOnlyFromTheNextFrame) {
    Host* host = MakeHost();
    int alive = 0;
    auto log = std::make_shared<std::vector<std::pair<int, uint64_t>>>();
    auto logging = [](int tag, std::shared_ptr<std::vector<std::pair<int, uint64_t>>> l) -> Routine {
        while (true) {
            l->push_back({tag, Time::FrameCount()});
            co_await NextFrame{};
        }
    };
    auto timed = [](int tag, std::shared_ptr<std::vector<std::pair<int, uint64_t>>> l) -> Routine {
        l->push_back({tag, Time::FrameCount()});
        co_await WaitGameSeconds{2 * kDt};
        l->push_back({tag, Time::FrameCount()});
    };
    auto resetting = [logging, timed](Host* h, std::shared_ptr<std::vector<std::pair<int, uint64_t>>> l) -> Routine {
        co_await NextFrame{};
        Routines::Reset();
        // Started after the reset: they step now and then wait like any new routine.
        h->StartRoutine(logging(10, l));
        h->StartRoutine(logging(11, l));
        h->StartRoutine(timed(12, l));
    };
    // The resetting one goes first, so what it starts stands where the pass would look next.
    host->StartRoutine(resetting(host, log));
    // On frame 1 the first two of these would be due and the third would still be waiting. The
    // reset has to end all three before their turn.
    host->StartRoutine(Counted(std::make_shared<int>(0), &alive, WaitKind::Game, kDt));
    host->StartRoutine(Counted(std::make_shared<int>(0), &alive, WaitKind::NextFrame, 0));
    host->StartRoutine(Counted(std::make_shared<int>(0), &alive, WaitKind::Game, 3 * kDt));
    EXPECT_EQ(alive, 3);
    Engine::Step(kDt);
    EXPECT_EQ(alive, 0);
    // Only the three started after the reset are left; the resetting routine ended when its body
    // returned.
    EXPECT_EQ(Routines::Count(), 3u);
    Engine::StepFrames(3, kDt);
    const std::vector<std::pair<int, uint64_t>> expected{{10, 1}, {11, 1}, {12, 1}, {10, 2}, {11, 2},
                                                         {10, 3}, {11, 3}, {12, 3}, {10, 4}, {11, 4}};
    // Tag 12 waits two steps from frame 1 and so ends on frame 3, behind 10 and 11, which were
    // started before it. After that it has nothing more to write.
    EXPECT_EQ(*log, expected);
}

TEST_F(RoutineTest, AStageRunFromInsideARoutineIsRefusedAndResumesNothing) {
    ScopedLogCapture log;
    Host* host = MakeHost();
    auto steps = std::make_shared<int>(0);
    auto nesting = []() -> Routine {
        while (true) {
            co_await NextFrame{};
            Routines::RunStage(RoutineStage::Routines);
        }
    };
    host->StartRoutine(Forever(steps));
    host->StartRoutine(nesting());
    Engine::StepFrames(3, kDt);
    // One from the start and one for each of three frames. If the nested call had resumed
    // anything, the count would be higher.
    EXPECT_EQ(*steps, 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inside a routine"));
}

TEST_F(RoutineTest, AWaitCountsItsOwnTimeExactlyWhenTheStepsAreFarBelowTheTimeAlreadyCounted) {
    Host* host = MakeHost();
    auto longer = std::make_shared<std::vector<uint64_t>>();
    auto shorter = std::make_shared<std::vector<uint64_t>>();
    // The longer wait keeps the stage counting game time from the start.
    host->StartRoutine(WaitOnce(WaitKind::Game, 100.0f, longer));
    Engine::StepFrames(200, 1.0f / 60.0f);
    // Three steps of 1e-9 s come to less than the float nearest 3e-9 s, and four to more; added to the
    // three seconds already counted they round up, and the difference would be over a frame early.
    host->StartRoutine(WaitOnce(WaitKind::Game, 3.0e-9f, shorter));
    Engine::StepFrames(5, 1.0e-9f);
    // 200 is the start between two frames. Frames 201 to 203 leave the wait just short, and 204
    // ends it.
    EXPECT_EQ(*shorter, (std::vector<uint64_t>{200, 204}));
    Engine::StepFrames(10, 1.0f / 60.0f);
    // About 3.5 s of the 100 s have passed, so this routine has only its starting entry.
    EXPECT_EQ(longer->size(), 1u);
}

} // namespace
