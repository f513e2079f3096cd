// Costs of the buff kinds on top of the buff engine: a stat buff joining and ending on a unit
// (armor, through its change event), and a berserker stack change moving its unit between pairs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/armor_component.h"
#include "battle/bonus_components.h"
#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buff_stack_components.h"
#include "buffs/catalogue/berserker_buff.h"
#include "buffs/catalogue/stat_buffs.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "ecs/engine/engine_reset.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "registry/filler.h"

namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using namespace Brevane;

struct Registry {
    Registry() {
        OstrumEcs::EngineHolders::Reset();
        Ecs::Reset();
        EcsCodeGeneratedFiller::FillEcsData();
        EcsCodeGeneratedFiller::RegisterExistingSystems();
        EcsCodeGeneratedFiller::FillEventsIds();
        Ecs::SortEventHandlers();
        Ecs::InitStubEntity();
        Ecs::FillPool(256);
        Utils::MainThreadDispatcher::CreatePersistent();
    }
    ~Registry() {
        OstrumEcs::EngineHolders::Reset();
        Ecs::Reset();
    }
    static EntityPtr Unit() {
        auto unit = Ecs::CreateEntity(std::string("unit"));
        unit->Add<UnitComponent>();
        unit->Add<BuffGroupComponent>();
        unit->Add<ArmorComponent>();
        unit->Add<DamageBonusComponent>();
        return unit;
    }
    static EntityPtr Buff() {
        auto buff = Ecs::CreateEntity(std::string("buff"));
        buff->Add<BuffComponent>();
        buff->Add<SourceComponent>();
        buff->Add<DurationComponent>();
        return buff;
    }
};

constexpr int BATCH = 64;

// One armor buff joins a unit and ends; with arg 0 a buff of no kind, for the engine's own share.
void BM_StatBuffJoinAndEnd(benchmark::State& state) {
    Registry registry;
    const bool withKind = state.range(0) != 0;
    auto unit = Registry::Unit();
    std::vector<EntityPtr> buffs;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < BATCH; ++i) {
            auto buff = Registry::Buff();
            if (withKind) buff->Add<ArmorBuffComponent>()->ArmorBonusPercent = 15;
            buffs.push_back(std::move(buff));
        }
        state.ResumeTiming();
        for (const EntityPtr& buff : buffs) {
            buff->SendEvent(UseBuffEvent(unit, std::nullopt));
            buff->SendEvent(EndBuffEvent(false, false));
        }
        state.PauseTiming();
        for (const EntityPtr& buff : buffs) Ecs::RemoveEntity(buff);
        buffs.clear();
        OstrumEcs::EcsScheduler::Reset();
        state.ResumeTiming();
    }
    state.counters["ns_per_buff"] = benchmark::Counter(static_cast<double>(state.iterations()) * BATCH * 1e-9,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StatBuffJoinAndEnd)->Arg(0)->Arg(1);

// A berserker buff on a unit goes up one stack and down one, each moving the unit's two stats.
void BM_BerserkerStackChange(benchmark::State& state) {
    Registry registry;
    auto unit = Registry::Unit();
    auto buff = Registry::Buff();
    buff->AddComponent(std::make_shared<BerserkerBuffComponent>(std::vector<float>{0, 0.1f, 0.2f},
                                                                std::vector<float>{0, 5, 10}));
    auto stack = buff->Add<StackComponent>();
    stack->Count = 1;
    stack->MaxCount = 2;
    buff->SendEvent(UseBuffEvent(unit, std::nullopt));
    for (auto _ : state) {
        buff->SendEvent(ChangeStackEvent(1, false));
        buff->SendEvent(ChangeStackEvent(-1, false));
    }
    state.counters["ns_per_change"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2 * 1e-9,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BerserkerStackChange);

} // namespace
