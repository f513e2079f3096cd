/*
 * Checks how scene objects and ECS entities follow each other, then the dispatcher, application
 * restart and small view helpers. Frames pass only when a test steps the engine, so work that is
 * put off can be seen before and after a step: an entity due for removal is still registered until
 * then. Node removals are read from the log that the fixture's TestSystem fills. MakeView supplies
 * the object most entity tests start from, and the map test at the end needs no fixture.
 */
#include "ecs/engine/app_utils.h"
#include "ecs/engine/curve_timer.h"
#include "ecs/engine/ecs_scheduler.h"
#include "ecs/engine/entity_behaviour.h"
#include "ecs/engine/routine_utils.h"
#include "ecs/engine/scriptable_map.h"
#include "ecs/engine/time_controller.h"
#include "ecs_engine_fixture.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/time.h"

using namespace EcsEngineTest;
using namespace OstrumEcs;
using Platform::Engine;
using Platform::SceneObject;

namespace {

class SceneEntityTest : public EcsEngineFixture {
protected:
    // A view object holding a view component and an entity behaviour that lists it in both lists.
    EntityBehaviour* MakeView(bool autoRegister, bool destroyOnDisable) {
        // Holds back waking until the function returns, so the behaviour is enabled with its
        // fields already set. Without it, the flags and lists below would come too late for the
        // first enabling.
        Platform::ScopedSceneBuild build;
        SceneObject* o = SceneObject::Create("frame");
        auto* view = o->AddBehaviour<ViewComponent>();
        auto* eb = o->AddBehaviour<EntityBehaviour>();
        eb->entityName = "Frame";
        eb->autoRegisterOnEnable = autoRegister;
        eb->destroyEntityOnDisable = destroyOnDisable;
        eb->componentsToAdd = {view};
        // The same view stands in both lists: it is added when the entity is built and taken off
        // at once on disabling, before the entity itself goes.
        eb->componentsToInstantRemoving = {view};
        return eb;
    }
};

TEST_F(SceneEntityTest, InitializeThenEnablingBuildsOneEntity) {
    EntityBehaviour* eb = MakeView(true, true);
    // Waking the scene enabled it: one entity, the view component on it.
    ASSERT_TRUE(eb->Entity());
    const EntityPtr first = eb->Entity();
    EXPECT_EQ(first->Name, "Frame");
    EXPECT_TRUE(first->Has<ViewComponent>());
    // Disabling only schedules the first entity's removal. No frame is stepped in this test, so it
    // still counts at the end, and the expected 2 is that one plus the one Initialize builds;
    // enabling must not add a third.
    eb->Owner().SetActive(false);
    eb->Initialize();
    eb->Owner().SetActive(true);
    EXPECT_EQ(Ecs::EntitiesCount(), 2u) << "Initialize before enabling builds the only new entity";
}

TEST_F(SceneEntityTest, DisablingTakesComponentsOffAtOnceAndTheEntityLater) {
    EntityBehaviour* eb = MakeView(true, true);
    const EntityPtr entity = eb->Entity();
    // Drops the line written when the view was added, so that only removals are compared below.
    log.clear();
    eb->Owner().SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"view removed " + std::to_string(entity->Id())}));
    // The behaviour lets go of the entity at once, while the local pointer still shows it
    // registered until the next step.
    EXPECT_FALSE(eb->Entity());
    EXPECT_TRUE(entity->IsRegistered());
    Engine::Step(kDt);
    EXPECT_FALSE(entity->IsRegistered());
    // Destroying the object now does nothing more.
    SceneObject::Destroy(eb->GetSceneObject());
    // Two more frames give a second removal the chance to show up; the log must still hold the
    // single line from the disabling.
    Engine::StepFrames(2, kDt);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SceneEntityTest, RebuildingRemovesTheOldEntity) {
    EntityBehaviour* eb = MakeView(true, false);
    const EntityPtr first = eb->Entity();
    eb->Owner().SetActive(false);
    EXPECT_TRUE(first->IsRegistered()) << "kept over a disabling";
    // Enabling builds a new entity and must remove the kept one in the same call, as no frame is
    // stepped before the checks. Otherwise the count would be 2.
    eb->Owner().SetActive(true);
    const EntityPtr second = eb->Entity();
    ASSERT_NE(first, second);
    EXPECT_FALSE(first->IsRegistered()) << "the old entity must not stay registered, forgotten";
    EXPECT_TRUE(second->Has<ViewComponent>());
    EXPECT_EQ(Ecs::EntitiesCount(), 1u);
}

TEST_F(SceneEntityTest, NonComponentEntriesAreReportedAndDropped) {
    Platform::ScopedLogCapture capture;
    {
        // This inner scope closes before the check, so the object wakes and its list is read while
        // the capture is still open.
        Platform::ScopedSceneBuild build;
        SceneObject* o = SceneObject::Create("bad");
        auto* timer = o->AddBehaviour<Pellwick::CurveTimer>();
        auto* eb = o->AddBehaviour<EntityBehaviour>();
        // A timer is a behaviour but not an ECS component, so it can be put in the list and is
        // refused only at run time.
        eb->componentsToAdd = {timer};
    }
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Error, "Pellwick::CurveTimer isn't a IComponent"));
}

TEST_F(SceneEntityTest, ConfigEntitiesComeFromTheInstalledFactory) {
    std::vector<std::string> asked;
    EntityBehaviour::SetConfigEntityFactory([&](const std::string& path) {
        asked.push_back(path);
        return Ecs::CreateEntity(path);
    });
    Platform::ScopedSceneBuild build;
    auto* eb = SceneObject::Create("o")->AddBehaviour<EntityBehaviour>();
    eb->config = "ui/hero-frame";
    // Called by hand while the scene build is still open, so the entity comes from this call and
    // not from waking. The factory must be asked once, with the path unchanged.
    eb->Initialize();
    EXPECT_EQ(asked, (std::vector<std::string>{"ui/hero-frame"}));
    ASSERT_TRUE(eb->Entity());
}

// ---------------------------------------------------------------- dispatcher and application

TEST_F(SceneEntityTest, ASecondDispatcherDestroysItselfAndRoutinesSurviveSceneLoads) {
    auto* first = Utils::MainThreadDispatcher::Instance();
    int steps = 0;
    // The counter comes in as a parameter because a coroutine copies its parameters into its own
    // frame, while a capture would live in the lambda object.
    auto body = [](int* n) -> Platform::Routine {
        while (true) {
            ++*n;
            co_await Platform::NextFrame{};
        }
    };
    auto handle = Utils::MainThreadDispatcher::StartRoutine(body(&steps));
    // Loading this scene creates a second dispatcher, which must give way: the first stays the
    // instance and its routine keeps running.
    Platform::SceneManager::RegisterScene("Main", [] { Utils::MainThreadDispatcher::CreatePersistent(); });
    ScenesManager::LoadMain();
    Engine::StepFrames(2, kDt);
    EXPECT_EQ(Utils::MainThreadDispatcher::Instance(), first);
    // One step before the frames, up to the first wait, and one in each of the two frames.
    EXPECT_EQ(steps, 3);
    Utils::MainThreadDispatcher::StopRoutine(handle);
    SceneObject::Destroy(first->GetSceneObject());
    Utils::MainThreadDispatcher::StopRoutine(handle); // harmless without a dispatcher
}

TEST_F(SceneEntityTest, AFailedHardRestartIsReportedAndQuits) {
    auto bridge = std::make_shared<Platform::RecordingApplicationBridge>();
    Platform::Application::SetBridge(bridge);
    EXPECT_TRUE(AppUtils::HardRestart());
    EXPECT_EQ(bridge->quitCount, 0);
    // From here the restart fails. Both attempts count as restarts, but only the failed one leads
    // to a quit, hence 2 and 1 below.
    bridge->restartSucceeds = false;
    Platform::ScopedLogCapture capture;
    EXPECT_FALSE(AppUtils::HardRestart());
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Error, "Hard restart failed"));
    EXPECT_EQ(bridge->restartCount, 2);
    EXPECT_EQ(bridge->quitCount, 1);
}

// ---------------------------------------------------------------- small view helpers

TEST_F(SceneEntityTest, CurveTimerFollowsItsClock) {
    struct Case {
        bool unscaled;
        float scale;
        bool finished; // within 20 frames of a 16-frame duration
    };
    // At scale 0 game time stands still, so the scaled timer can't finish, while the unscaled one
    // must run as if nothing had changed.
    for (const Case c : {Case{false, 1, true}, Case{false, 0, false}, Case{true, 0, true}}) {
        auto* timer = SceneObject::Create("timer")->AddBehaviour<Pellwick::CurveTimer>();
        // The curve runs from 0 to 1 but the timer lasts 0.25 seconds, so the value is read at the
        // elapsed share of the duration and reaches 10 at the end.
        timer->curve = Platform::AnimationCurve::Linear(0, 0, 1, 10);
        timer->isUnscaledTime = c.unscaled;
        std::vector<std::pair<float, bool>> ticks;
        timer->Set(0.25f, [&](float v, bool done) { ticks.emplace_back(v, done); });
        timer->StartTimer();
        Platform::Time::SetTimeScale(c.scale);
        Engine::StepFrames(20, kDt);
        ASSERT_FALSE(ticks.empty());
        if (c.finished) {
            // 0.25 seconds at 1/64 per frame is 16 frames; the other 4 of the 20 must add no tick.
            EXPECT_EQ(ticks.size(), 16u) << "one tick per frame until the end, reported once";
            EXPECT_EQ(ticks.back(), (std::pair<float, bool>{10.0f, true}));
            EXPECT_FALSE(timer->IsStarted());
        } else {
            EXPECT_EQ(ticks.back(), (std::pair<float, bool>{0.0f, false})) << "game time stood still";
            EXPECT_TRUE(timer->IsStarted());
        }
        SceneObject::Destroy(timer->GetSceneObject());
    }
}

// A stopped or paused timer is passed by in the frame loop: started or continued after frames
// of rest, it ticks again from the frame it was told to.
TEST_F(SceneEntityTest, CurveTimerTicksAgainWhenStartedOrContinuedAfterRest) {
    // The time scale is shared by the whole engine, and the clock test ends on a case that sets it
    // to 0, so this test sets its own.
    Platform::Time::SetTimeScale(1.0f);
    auto* timer = SceneObject::Create("timer")->AddBehaviour<Pellwick::CurveTimer>();
    timer->curve = Platform::AnimationCurve::Linear(0, 0, 1, 10);
    std::vector<std::pair<float, bool>> ticks;
    timer->Set(0.25f, [&](float v, bool done) { ticks.emplace_back(v, done); });
    Engine::StepFrames(5, kDt);
    EXPECT_TRUE(ticks.empty()) << "not started";
    timer->StartTimer();
    Engine::StepFrames(20, kDt);
    ASSERT_EQ(ticks.size(), 16u);
    EXPECT_TRUE(ticks.back().second);

    ticks.clear();
    timer->StartTimer();
    Engine::StepFrames(4, kDt);
    ASSERT_EQ(ticks.size(), 4u) << "started again after resting";
    // Four of 16 frames have passed since the restart, so the value is 2.5; time left over from
    // the first run would make it higher.
    EXPECT_FLOAT_EQ(ticks.back().first, 10.0f * 4.0f / 16.0f);
    timer->Pause();
    Engine::StepFrames(6, kDt);
    EXPECT_EQ(ticks.size(), 4u) << "paused";
    timer->Continue();
    Engine::StepFrames(12, kDt);
    // Four ticks before the pause and 12 after it make the full 16; the 6 paused frames don't
    // count towards the duration.
    ASSERT_EQ(ticks.size(), 16u) << "continued where it paused";
    EXPECT_EQ(ticks.back(), (std::pair<float, bool>{10.0f, true}));
}

TEST_F(SceneEntityTest, TogglerCountsHideRequests) {
    SceneObject* target = SceneObject::Create("pause-button");
    auto* toggler = SceneObject::Create("toggler")->AddBehaviour<Pellwick::SceneObjectToggler>();
    toggler->objectToToggle = target;
    // Enabling with no hide request open must leave the count at 0, or a later Disable would fail
    // to hide the target.
    toggler->Enable();
    EXPECT_EQ(toggler->DisablersCount(), 0);
    EXPECT_TRUE(target->ActiveSelf());
    toggler->Disable();
    // SetActive(false) counts as another request next to Disable, so two are open. The first
    // Enable brings that to one and the target stays hidden; the second brings it to zero and
    // shows it.
    toggler->SetActive(false);
    toggler->Enable();
    EXPECT_FALSE(target->ActiveSelf());
    toggler->Enable();
    EXPECT_TRUE(target->ActiveSelf());
}

TEST_F(SceneEntityTest, RoutineUtilsStopsOnlyWithAHandle) {
    auto* host = SceneObject::Create("host")->AddBehaviour<ViewComponent>();
    auto body = []() -> Platform::Routine {
        while (true) co_await Platform::NextFrame{};
    };
    auto handle = host->StartRoutine(body());
    // An empty handle must leave the host's routines alone, so the one started above is still
    // running.
    Pellwick::RoutineUtils::EndRoutineIfPossible(std::nullopt, host);
    EXPECT_TRUE(host->IsRoutineRunning(*handle));
    Pellwick::RoutineUtils::EndRoutineIfPossible(handle, host);
    EXPECT_FALSE(host->IsRoutineRunning(*handle));
}

TEST(ScriptableMap, FirstMatchingPairOrTheFallback) {
    ScriptableObjects::ListScriptableMap<std::string, int> map;
    map.fallback = -1;
    // The key "heal" appears twice; the search stops at the first pair and gives 1, not 3. A key
    // that isn't listed gives the fallback.
    map.collection = {{"heal", 1}, {"shield", 2}, {"heal", 3}};
    EXPECT_EQ(map.Get("heal"), 1);
    EXPECT_EQ(map.Get("missing"), -1);
    ScriptableObjects::ScriptableImageMap images;
    // With no pairs and no fallback set, the result is null, so callers have to be ready for a
    // missing image.
    EXPECT_EQ(images.Get("any"), nullptr);
}

} // namespace
