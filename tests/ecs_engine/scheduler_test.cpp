/*
 * Checks work deferred to later frames: queued entity removals, delayed actions and events, the
 * shared time scale and repeated attempts. A test makes its requests first, then advances the
 * engine by hand with Step or StepFrames and looks at what has happened by then, so the frame
 * counts are part of what is asserted. 64 steps of kDt make one second, which turns a delay into a
 * frame number. The scheduler, the time scale and the dispatcher are reached through static calls,
 * so the order of requests and steps within a test matters.
 */
#include "ecs/engine/action_attempter.h"
#include "ecs/engine/ecs_scheduler.h"
#include "ecs/engine/time_controller.h"
#include "ecs_engine_fixture.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/time.h"

using namespace EcsEngineTest;
using namespace OstrumEcs;
using Platform::Engine;

namespace {

class SchedulerTest : public EcsEngineFixture {};

TEST_F(SchedulerTest, RemovesOneQueuedEntityPerFrameInQueueOrder) {
    auto a = Marked("a"), b = Marked("b"), c = Marked("c");
    EcsScheduler::RemoveEntityWithDelay(a);
    EcsScheduler::RemoveEntityWithDelay(b);
    EcsScheduler::RemoveEntityWithDelay(c);
    EXPECT_TRUE(a->IsRegistered()) << "nothing goes in the requesting frame";
    Engine::Step(kDt);
    EXPECT_FALSE(a->IsRegistered());
    EXPECT_TRUE(b->IsRegistered());
    Engine::Step(kDt);
    EXPECT_FALSE(b->IsRegistered());
    EXPECT_TRUE(c->IsRegistered());
    Engine::Step(kDt);
    EXPECT_FALSE(c->IsRegistered());
    // The queue is already empty here; this extra frame lets the routine notice that and end
    // before IsRemovalRunning is asked.
    Engine::Step(kDt);
    EXPECT_FALSE(EcsScheduler::IsRemovalRunning());
    // The next request starts a new routine.
    auto d = Marked("d");
    EcsScheduler::RemoveEntityWithDelay(d);
    EXPECT_TRUE(EcsScheduler::IsRemovalRunning());
    Engine::Step(kDt);
    EXPECT_FALSE(d->IsRegistered());
}

TEST_F(SchedulerTest, PassesOverEntitiesAlreadyRemovedAndQueuedTwice) {
    auto a = Marked("a"), b = Marked("b");
    EcsScheduler::RemoveEntityWithDelay(a);
    // The second entry for a is stale once the first has been served. Serving it again would add
    // another "removed" line to the log.
    EcsScheduler::RemoveEntityWithDelay(a);
    EcsScheduler::RemoveEntityWithDelay(b);
    Ecs::RemoveEntity(b);
    // Three entries at one per frame need at most three frames; the fourth is spare, so a late
    // second removal of a would show.
    Engine::StepFrames(4, kDt);
    EXPECT_FALSE(a->IsRegistered());
    // One node-removed run each: a by the queue, b at once.
    EXPECT_EQ(log, (std::vector<std::string>{"removed " + std::to_string(b->Id()), "removed " + std::to_string(a->Id())}));
}

TEST_F(SchedulerTest, AFailingRemovalDoesNotStopTheOnesBehindIt) {
    Platform::ScopedLogCapture capture;
    auto a = Marked("a"), b = Marked("b");
    EcsScheduler::RemoveEntityWithDelay(a);
    EcsScheduler::RemoveEntityWithDelay(b);
    TestSystem::failOnRemove = true;
    Engine::Step(kDt);
    // The flag is static and stays on until cleared, so b's removal in the next frame would fail
    // too without this line.
    TestSystem::failOnRemove = false;
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Error, "removal handler failed"));
    Engine::Step(kDt);
    EXPECT_FALSE(b->IsRegistered());
    EXPECT_EQ(EcsScheduler::QueuedCount(), 0u);
}

TEST_F(SchedulerTest, WithoutADispatcherNothingStartsAndTheLossIsLogged) {
    // Must come before the requests: both kinds of deferred work depend on the dispatcher to
    // start.
    Platform::SceneObject::Destroy(Utils::MainThreadDispatcher::Instance()->GetSceneObject());
    Platform::ScopedLogCapture capture;
    bool ran = false;
    EcsScheduler::DoActionAfterGameDelay(0, [&] { ran = true; });
    auto a = Marked("a");
    EcsScheduler::RemoveEntityWithDelay(a);
    Engine::StepFrames(3, kDt);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(a->IsRegistered());
    // One error for the action and one for the removal request. The three idle frames add none.
    EXPECT_EQ(capture.Count(Platform::LogLevel::Error), 2);
    // A later request, once a dispatcher exists again, takes the queue up.
    Utils::MainThreadDispatcher::CreatePersistent();
    auto b = Marked("b");
    EcsScheduler::RemoveEntityWithDelay(b);
    // The failed start left a in the queue ahead of b, so two frames are needed, one for each.
    Engine::StepFrames(2, kDt);
    EXPECT_FALSE(a->IsRegistered());
    EXPECT_FALSE(b->IsRegistered());
}

TEST_F(SchedulerTest, GameDelaysFreezeAtScaleZeroRealDelaysDoNot) {
    std::vector<std::string> fired;
    Utils::TimeController::SetTimeScale(5, 0.0f);
    EcsScheduler::DoActionAfterGameDelay(0.5f, [&] { fired.push_back("game"); });
    EcsScheduler::DoActionAfterRealtimeDelay(0.5f, [&] { fired.push_back("real"); });
    // One second of real time, twice the delay, while game time gains nothing.
    Engine::StepFrames(64, kDt);
    EXPECT_EQ(fired, (std::vector<std::string>{"real"}));
    Utils::TimeController::SetTimeScale(5, 1.0f);
    // After the freeze the game delay still has its full 0.5 s to run: 31 frames give about 0.484
    // s, and the 32nd reaches 0.5 s.
    Engine::StepFrames(31, kDt);
    EXPECT_EQ(fired.size(), 1u);
    Engine::Step(kDt);
    EXPECT_EQ(fired, (std::vector<std::string>{"real", "game"}));
}

TEST_F(SchedulerTest, DelayedEventReachesItsEntityButNotARemovedOne) {
    auto a = Marked("a"), b = Marked("b");
    auto toA = std::make_shared<PingEvent>(), toB = std::make_shared<PingEvent>();
    EcsScheduler::SendEventWithGameDelay(*Ecs::NodeOfEntity<MarkNode>(*a), toA, 0.25f);
    EcsScheduler::SendEventWithGameDelay(*Ecs::NodeOfEntity<MarkNode>(*b), toB, 0.25f);
    // The event for b is already pending, so the removal has to be noticed when the delay ends,
    // not when the event is scheduled.
    Ecs::RemoveEntity(b);
    // 15 frames are about 0.234 s, just short of the delay; the next one completes 0.25 s.
    Engine::StepFrames(15, kDt);
    EXPECT_EQ(toA->handled, 0);
    Engine::Step(kDt);
    EXPECT_EQ(toA->handled, 1);
    EXPECT_EQ(toB->handled, 0);
}

TEST_F(SchedulerTest, ADelayStartedInOneSceneFiresInTheNext) {
    Platform::SceneManager::RegisterScene("Main", [] {});
    bool fired = false;
    EcsScheduler::DoActionAfterGameDelay(0.1f, [&] { fired = true; });
    Platform::SceneManager::LoadScene("Main");
    // 8 frames are 0.125 s, enough for the 0.1 s delay even though the scene changed after it
    // started.
    Engine::StepFrames(8, kDt);
    EXPECT_TRUE(fired);
}

// ---------------------------------------------------------------- time scale

TEST_F(SchedulerTest, TimeScaleIsTheMinimumOverChannelsAndScalesTheFixedStep) {
    using Utils::TimeController;
    // Taken before any channel is set, because the fixed step changes with the scale from then on.
    const float step = Platform::Time::FixedDeltaTime();
    struct Request {
        int64_t channel;
        float scale;
        float expected;
    };
    // The rows build on each other and cannot be reordered. After the third, channel 5 holds 1.0
    // and channel 0 holds 0.7, so the minimum is 0.7; the fourth replaces channel 0's value and
    // gives 0.2.
    const Request script[] = {
        {5, 0.0f, 0.0f},  // pause dialog
        {0, 0.7f, 0.0f},  // tutorial slows, pause still holds
        {5, 1.0f, 0.7f},  // pause closed: the slowest left wins
        {0, 0.2f, 0.2f},
        {64, 1.0f, 0.2f}, // countdown asks for full speed, changes nothing
    };
    for (const auto& r : script) {
        TimeController::SetTimeScale(r.channel, r.scale);
        EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), r.expected) << "channel " << r.channel;
        EXPECT_FLOAT_EQ(Platform::Time::FixedDeltaTime(), r.expected * step);
    }
    TimeController::SetTimeScale(1, 0.0f);
    // Drops the requests of all channels, not just the last: channel 0's 0.2 left in place would
    // keep the scale below 1.
    TimeController::RestoreTimeScale();
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Platform::Time::FixedDeltaTime(), step);
    TimeController::SetTimeScale(1, 1.0f); // the dialog closes after the reset
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    TimeController::SetTimeScale(9, 2.0f); // channel -1 caps the scale at 1 after a reset
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
}

// ---------------------------------------------------------------- retry service

TEST_F(SchedulerTest, RetryServiceAttemptsWithGameTimeDelays) {
    struct Case {
        const char* name;
        // Needs an entry for every attempt made, since the attempt number is used as the index.
        // Zero attempts still runs the action once, so that case has an entry too.
        std::vector<bool> outcomes; // per attempt
        int attempts;
        // A fail is counted for each failed attempt, a total only once, when no attempts are left.
        // Three failures out of three give 3 fails and 1 total.
        int expectFails, expectSuccess, expectTotal, expectRuns;
    };
    const Case cases[] = {
        {"at once", {true}, 3, 0, 1, 0, 1},
        {"all fail", {false, false, false}, 3, 3, 0, 1, 3},
        {"second works", {false, true}, 3, 1, 1, 0, 2},
        {"one attempt", {false}, 1, 1, 0, 1, 1},
        {"zero attempts", {false}, 0, 1, 0, 1, 1},
    };
    for (const auto& c : cases) {
        int fails = 0, successes = 0, totals = 0, runs = 0;
        std::vector<uint64_t> runFrames;
        Ostrum::Utils::ActionAttempter attempter;
        attempter.StartRepeat(
            c.attempts, 1.0f,
            [&](std::function<void()> ok, std::function<void()> fail) {
                runFrames.push_back(Platform::Time::FrameCount());
                const bool good = c.outcomes[static_cast<std::size_t>(runs++)];
                good ? ok() : fail();
            },
            [&] { ++successes; }, [&] { ++totals; }, [&] { ++fails; });
        // Three attempts need only two waits, 128 frames; the remaining 64 would expose an attempt
        // too many.
        Engine::StepFrames(64 * 3, kDt);
        EXPECT_EQ(fails, c.expectFails) << c.name;
        EXPECT_EQ(successes, c.expectSuccess) << c.name;
        EXPECT_EQ(totals, c.expectTotal) << c.name;
        EXPECT_EQ(runs, c.expectRuns) << c.name;
        for (std::size_t i = 1; i < runFrames.size(); ++i)
            EXPECT_EQ(runFrames[i] - runFrames[i - 1], 64u) << c.name << ": one second of game time apart";
    }
}

TEST_F(SchedulerTest, RetryDelayStandsStillAtScaleZero) {
    int runs = 0;
    Ostrum::Utils::ActionAttempter attempter;
    // The first attempt runs inside StartRepeat, before the scale drops to zero, so runs is
    // already 1 when the freeze begins.
    attempter.StartRepeat(3, 1.0f, [&](auto, std::function<void()> fail) { ++runs, fail(); });
    Utils::TimeController::SetTimeScale(5, 0.0f);
    Engine::StepFrames(200, kDt);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, RetryWithoutADispatcherIsLogged) {
    Platform::SceneObject::Destroy(Utils::MainThreadDispatcher::Instance()->GetSceneObject());
    Platform::ScopedLogCapture capture;
    int totals = 0;
    Ostrum::Utils::ActionAttempter attempter;
    // The action fails in place, so the missing dispatcher is met during this call and no frame
    // has to be stepped before the log is checked.
    attempter.StartRepeat(3, 1.0f, [&](auto, std::function<void()> fail) { fail(); }, {}, [&] { ++totals; });
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Error, "will not be retried"));
    // Losing the retry is not reported as a total failure; a caller waiting for that callback
    // hears nothing.
    EXPECT_EQ(totals, 0);
}

} // namespace
