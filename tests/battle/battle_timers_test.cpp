// The per-battle routine maps of the battle scene's controllers and their stop at unload.
#include <gtest/gtest.h>

#include <memory>

#include "ai/ai_components.h"
#include "battle/battle_timers.h"
#include "battle/mana_components.h"
#include "buffs/buff_timers_controller.h"
#include "ecs/ecs.h"
#include "ecs/engine/entity_routine_map.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "registry/filler.h"
#include "skills/cast_components.h"
#include "skills/channeling_components.h"
#include "skills/cooldown_components.h"
#include "tests/support/game_state.h"

namespace {

using OstrumEcs::EntityPtr;
using Pellwick::EntityRoutineMap;

// Adds one to *steps on each resume and never ends by itself, so the count tells how often it ran.
// The first step runs inside Start, so the count is 1 before the engine has stepped at all.
Platform::Routine Forever(int* steps) {
    for (;;) {
        ++*steps;
        co_await Platform::NextFrame{};
    }
}

// Ends without reaching a wait, so it is already over when Start gets control back.
Platform::Routine Once(int* steps) {
    ++*steps;
    co_return;
}

class BattleTimersTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        Brevane::EcsCodeGeneratedFiller::FillEcsData();
        OstrumEcs::Ecs::InitStubEntity();
        Utils::MainThreadDispatcher::CreatePersistent();
        host = Platform::SceneObject::Create("Controllers")->AddBehaviour<Pellwick::ControllerRoutineHost>();
    }
    void TearDown() override { TestSupport::ResetGameState(); }

    template <class C>
    C& Controller(bool onDispatcher = false) {
        auto e = OstrumEcs::Ecs::CreateEntity(std::string("controller"));
        auto c = std::make_shared<C>();
        // The host is set before the component joins the entity, so nothing that runs on the add
        // finds the controller without one. The returned reference outlives both local pointers,
        // so it holds only while the entity keeps the component.
        c->Host = onDispatcher ? EntityRoutineMap::Host(Utils::MainThreadDispatcher::Instance())
                               : EntityRoutineMap::Host(host);
        e->AddComponent(c);
        return *c;
    }
    static EntityPtr Unit() { return OstrumEcs::Ecs::CreateEntity(std::string("unit")); }

    Pellwick::ControllerRoutineHost* host = nullptr;
};

TEST_F(BattleTimersTest, MapStartsOneRoutinePerEntityAndRestartsIt) {
    EntityRoutineMap map;
    EntityRoutineMap::Host h(host);
    auto a = Unit();
    int first = 0, second = 0, once = 0;
    ASSERT_TRUE(map.Start(h, a, Forever(&first)));
    EXPECT_EQ(first, 1); // the first step runs inside the start
    // Copied now, because the second start replaces the map's entry for this entity.
    const auto firstHandle = map.at(a);
    map.Start(h, a, Forever(&second));
    EXPECT_FALSE(Platform::Routines::IsRunning(firstHandle)); // the entity's old routine is stopped
    EXPECT_EQ(map.size(), 1u);
    // A routine that ends in its first step is not kept.
    auto b = Unit();
    map.Start(h, b, Once(&once));
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(map.contains(b));
    Platform::Engine::Step(1.0f / 64);
    EXPECT_EQ(first, 1);
    // One step inside the start and one in the frame; `first` got no second step because the
    // restart had stopped its routine.
    EXPECT_EQ(second, 2);
    map.Stop(h, a);
    EXPECT_TRUE(map.empty());
    Platform::Engine::Step(1.0f / 64);
    EXPECT_EQ(second, 2);
}

// What the first step does before its first wait: stop its own entity, or start it anew.
Platform::Routine StopsItselfFirst(EntityRoutineMap* map, EntityRoutineMap::Host host, EntityPtr entity, int* steps) {
    // The map is asked to stop a routine whose Start has not returned yet. The body still runs on
    // to its first wait, so *steps reaches 1 even though the stop came earlier.
    map->Stop(host, entity);
    for (;;) {
        ++*steps;
        co_await Platform::NextFrame{};
    }
}
Platform::Routine RestartsItselfFirst(EntityRoutineMap* map, EntityRoutineMap::Host host, EntityPtr entity,
                                      int* steps, int* newSteps) {
    // The inner start runs Forever's first step at once, so *newSteps is 1 before this routine,
    // now the old one, goes on to its own first step.
    map->Start(host, entity, Forever(newSteps));
    for (;;) {
        ++*steps;
        co_await Platform::NextFrame{};
    }
}

// A stop asked while the routine is still starting (its first step ending what it belongs to) is
// carried out once the start is over, and a restart from there keeps only the new routine.
TEST_F(BattleTimersTest, AStopOrRestartDuringTheFirstStepIsCarriedOut) {
    EntityRoutineMap map;
    EntityRoutineMap::Host h(host);
    auto a = Unit();
    int steps = 0;
    EXPECT_FALSE(map.Start(h, a, StopsItselfFirst(&map, h, a, &steps)));
    EXPECT_FALSE(map.contains(a));
    Platform::Engine::Step(1.0f / 64);
    EXPECT_EQ(steps, 1) << "no step after the first";

    auto b = Unit();
    int old = 0, renewed = 0;
    // The false answers for the outer routine; the map still holds the entity, under the routine
    // that the inner start put there.
    EXPECT_FALSE(map.Start(h, b, RestartsItselfFirst(&map, h, b, &old, &renewed)));
    ASSERT_TRUE(map.contains(b));
    Platform::Engine::Step(1.0f / 64);
    EXPECT_EQ(old, 1);
    EXPECT_EQ(renewed, 2);
    // Looks past the map at the engine's own count: of the three routines started on this host,
    // just the renewed one is left.
    EXPECT_EQ(Platform::Routines::CountOfHost(host->HostId()), 1u);
}

TEST_F(BattleTimersTest, MissingOrDestroyedHostIsLoggedAndStopsNothingTwice) {
    EntityRoutineMap map;
    int steps = 0;
    Platform::ScopedLogCapture log;
    // An empty host refuses the start before the routine's body is entered, so the counter stays
    // at 0.
    EXPECT_FALSE(map.Start(EntityRoutineMap::Host(), Unit(), Forever(&steps)));
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no routine host"));
    // Destroying the host stops its routines; clearing the map afterwards is harmless.
    const EntityRoutineMap::Host h(host);
    map.Start(h, Unit(), Forever(&steps));
    // `h` was made before the object goes, yet it reports none afterwards, and StopAll has to cope
    // with such a host. The count stays at the 1 from the start.
    Platform::SceneObject::Destroy(&host->Owner());
    Platform::Engine::Step(1.0f / 64);
    EXPECT_TRUE(h.IsNone());
    map.StopAll(h);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(steps, 1);
}

TEST_F(BattleTimersTest, StopAllStopsAndClearsEveryMapOfEveryController) {
    auto& ai = Controller<Brevane::AITimerControllerComponent>();
    auto& buffs = Controller<Brevane::BuffsTimersControllerComponent>();
    auto& mana = Controller<Brevane::ManaRegenTimerBehaviorComponent>();
    auto& cooldowns = Controller<Brevane::CooldownControllerComponent>();
    auto& casts = Controller<Brevane::CastingControllerComponent>();
    // This controller's routines live on the dispatcher, not on the shared scene object, so
    // stopping that object's routines alone would leave them running.
    auto& channels = Controller<Brevane::ChannelingControllerComponent>(true);
    int steps = 0;
    std::vector<EntityRoutineMap*> maps = {&ai.UpdateRoutines, &buffs.DurationTimers, &buffs.TickTimers,
                                           &mana.Timers, &cooldowns.CooldownProcesses, &casts.CastProcesses,
                                           &channels.ChannelingProcesses};
    // Matched to `maps` by index; buffs.Host appears twice because that controller has two maps. A
    // map added above needs its host at the same place here.
    std::vector<EntityRoutineMap::Host> hosts = {ai.Host, buffs.Host, buffs.Host, mana.Host,
                                                 cooldowns.Host, casts.Host, channels.Host};
    for (size_t i = 0; i < maps.size(); ++i) maps[i]->Start(hosts[i], Unit(), Forever(&steps));
    EXPECT_EQ(steps, 7);
    Brevane::BattleTimers::StopAll();
    for (auto* m : maps) EXPECT_TRUE(m->empty());
    Platform::Engine::Step(1.0f / 64);
    EXPECT_EQ(steps, 7); // channel ticks stop too
    // A second unload finds nothing to stop.
    Brevane::BattleTimers::StopAll();
}

TEST_F(BattleTimersTest, MissingControllerIsLoggedAndTheOthersStillStop) {
    // The one controller in this test. The log line names the AI controller, whose absence must
    // not keep StopAll from reaching the cooldowns.
    auto& cooldowns = Controller<Brevane::CooldownControllerComponent>();
    int steps = 0;
    cooldowns.CooldownProcesses.Start(cooldowns.Host, Unit(), Forever(&steps));
    Platform::ScopedLogCapture log;
    Brevane::BattleTimers::StopAll();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "AITimerControllerComponent"));
    EXPECT_TRUE(cooldowns.CooldownProcesses.empty());
    Platform::Engine::Step(1.0f / 64);
    EXPECT_EQ(steps, 1);
}

} // namespace
