// Costs of the buff engine: a buff applied from a clone (joining a unit holding 0 or 20 buffs, a
// stack merge, a replacement), one frame of running duration timers and one tick of a tick buff.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/battle/battle_essentials.h"
#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "bench/game_registry.h"
#include "buffs/buff_components.h"
#include "buffs/buff_duration_timer.h"
#include "buffs/buff_events.h"
#include "buffs/buff_rule_components.h"
#include "buffs/buff_stack_components.h"
#include "buffs/buff_timers_controller.h"
#include "buffs/simple_tick_buff_logic_system.h"
#include "buffs/tick_buff_components.h"
#include "config/entity_cache/entity_cache_components.h"
#include "config/entity_cache/entity_cache_system.h"
#include "skills/skill_components.h"
#include "skills/targeting/target_rules.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "ecs/engine/engine_reset.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "platform/engine.h"
#include "platform/scene_object.h"
#include "registry/filler.h"

namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using namespace Brevane;

// The game's registry with every system that exists, the dispatcher and the battle scene's timer
// controllers.
struct Battle {
    Battle() {
        BenchSupport::StartGameRegistry(256);
        BuildBattleEssentials();
        caster = Unit();
    }
    ~Battle() {
        BenchSupport::StopGameRegistry();
    }

    static EntityPtr Unit() {
        auto unit = Ecs::CreateEntity(std::string("unit"));
        unit->Add<UnitComponent>();
        unit->Add<BuffGroupComponent>();
        return unit;
    }
    // A buff record's prototype: timed, and unique or stacking when asked.
    static EntityPtr Prototype(const char* path, bool unique, bool stacking, float duration = 10.0f) {
        auto buff = Ecs::CreateEntity(std::string(path));
        buff->ConfigPath = path;
        buff->Add<BuffComponent>();
        buff->Add<SourceComponent>();
        auto d = buff->Add<DurationComponent>();
        d->Duration = d->CurrentDuration = duration;
        if (unique) buff->Add<UniqueComponent>();
        if (stacking) {
            auto s = buff->Add<StackComponent>();
            s->Count = 1;
            s->MaxCount = 1 << 30;
        }
        return buff;
    }
    EntityPtr CloneOf(const EntityPtr& prototype) {
        auto buff = prototype->Clone();
        buff->ConfigPath = prototype->ConfigPath;
        buff->Get<SourceComponent>()->Sources = {caster};
        return buff;
    }
    // Takes away what a batch left behind, outside the timing: buffs, their timers, the queue.
    static void Discard(std::vector<EntityPtr>& buffs) {
        for (const EntityPtr& buff : buffs) {
            BuffDurationTimer::StopDurationTimer(buff);
            Ecs::RemoveEntity(buff);
        }
        buffs.clear();
        OstrumEcs::EcsScheduler::Reset();
    }

    EntityPtr caster;
};

constexpr int BATCH = 64;

// Times batches of BATCH clones of the prototype sent UseBuffEvent, the i-th to the i-th target
// (cycling); between batches, untimed, the clones go again. With keepLast the last clone stays
// (on the unit, for the next batch to replace) and goes with the next batch. Reports ns per buff.
void RunBatches(benchmark::State& state, Battle& battle, const EntityPtr& prototype,
                const std::vector<EntityPtr>& targets, std::vector<EntityPtr> made = {}, bool keepLast = false) {
    made.reserve(BATCH + made.size());
    for (auto _ : state) {
        for (int i = 0; i < BATCH; ++i) {
            auto buff = battle.CloneOf(prototype);
            buff->SendEvent(UseBuffEvent(targets[static_cast<size_t>(i) % targets.size()], std::nullopt));
            made.push_back(std::move(buff));
        }
        state.PauseTiming();
        EntityPtr kept = keepLast ? made.back() : nullptr;
        if (keepLast) made.pop_back();
        Battle::Discard(made);
        if (kept) made.push_back(std::move(kept));
        state.ResumeTiming();
    }
    state.counters["ns_per_buff"] = benchmark::Counter(static_cast<double>(state.iterations()) * BATCH * 1e-9,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A clone joins a unit that already holds `held` buffs of another path; the unit keeps that count.
void BM_JoinFromClone(benchmark::State& state) {
    Battle battle;
    const auto held = static_cast<int>(state.range(0));
    auto other = Battle::Prototype("buffs/bench-held", false, false);
    std::vector<EntityPtr> units;
    for (int i = 0; i < BATCH; ++i) {
        units.push_back(Battle::Unit());
        for (int k = 0; k < held; ++k) battle.CloneOf(other)->SendEvent(UseBuffEvent(units.back(), std::nullopt));
    }
    RunBatches(state, battle, Battle::Prototype("buffs/bench-join", false, false), units);
}
BENCHMARK(BM_JoinFromClone)->Arg(0)->Arg(20);

// A clone of a stacking buff merges into the same buff already on the unit.
void BM_StackMerge(benchmark::State& state) {
    Battle battle;
    auto prototype = Battle::Prototype("buffs/bench-stack", true, true);
    auto unit = Battle::Unit();
    battle.CloneOf(prototype)->SendEvent(UseBuffEvent(unit, std::nullopt));
    RunBatches(state, battle, prototype, {unit});
}
BENCHMARK(BM_StackMerge);

// A clone of a unique buff replaces the one on the unit: the old one ends, the new one joins.
void BM_Replace(benchmark::State& state) {
    Battle battle;
    auto prototype = Battle::Prototype("buffs/bench-unique", true, false);
    auto unit = Battle::Unit();
    auto first = battle.CloneOf(prototype);
    first->SendEvent(UseBuffEvent(unit, std::nullopt));
    RunBatches(state, battle, prototype, {unit}, {first}, true);
}
BENCHMARK(BM_Replace);

// One frame with `timers` buffs counting down (spread over ten units).
void BM_DurationTimersFrame(benchmark::State& state) {
    Battle battle;
    const auto timers = static_cast<int>(state.range(0));
    auto prototype = Battle::Prototype("buffs/bench-long", false, false, 1.0e7f);
    std::vector<EntityPtr> units;
    for (int i = 0; i < 10; ++i) units.push_back(Battle::Unit());
    for (int i = 0; i < timers; ++i) battle.CloneOf(prototype)->SendEvent(UseBuffEvent(units[i % 10], std::nullopt));
    for (auto _ : state) Platform::Engine::Step(1.0f / 64.0f);
    if (timers > 0)
        state.counters["ns_per_timer"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * timers * 1e-9,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DurationTimersFrame)->Arg(0)->Arg(100);

// One tick of a tick buff on a unit: its one tick skill, kept by the entity cache, gets the tick's
// sources and level and passes the skill-use gate onto the unit.
void BM_TickBuffTick(benchmark::State& state) {
    Battle battle;
    auto skill = Ecs::CreateEntity(std::string("tick-skill"));
    skill->ConfigPath = std::string("skills/bench-tick");
    skill->Add<SkillComponent>();
    skill->Add<SourceComponent>();
    skill->Add<CanTargetUnitComponent>();
    skill->Add<CachableEntityComponent>();
    OstrumEcs::EntityCacheSystem::GetStorageOrCreateNew()->Cache->insert_or_assign(*skill->ConfigPath, skill);

    auto owner = Battle::Unit();
    auto buff = Ecs::CreateEntity(std::string("tick-buff"));
    buff->Add<SourceComponent>()->Sources = {battle.caster};
    BuffTicksComponent ticks;
    ticks.SkillsPath = {*skill->ConfigPath};
    for (auto _ : state) SimpleTickBuffLogicSystem::Tick(buff, ticks, owner, battle.caster, false);
}
BENCHMARK(BM_TickBuffTick);

} // namespace
