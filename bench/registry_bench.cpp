// The whole registry fill of start-up: component tables, node metadata, every system that exists,
// handler bindings, the sort and the stub entity.
#include <benchmark/benchmark.h>

#include "ecs/ecs.h"
#include "registry/filler.h"

namespace {

void BM_RegistryFill(benchmark::State& state) {
    using Brevane::EcsCodeGeneratedFiller;
    using OstrumEcs::Ecs;
    for (auto _ : state) {
        Ecs::Reset();
        EcsCodeGeneratedFiller::FillEcsData();
        EcsCodeGeneratedFiller::RegisterExistingSystems();
        EcsCodeGeneratedFiller::FillEventsIds();
        Ecs::SortEventHandlers();
        Ecs::InitStubEntity();
    }
    state.counters["systems"] = static_cast<double>(Ecs::SystemsCount());
    state.counters["bindings"] = static_cast<double>(Ecs::BindingsCount());
    Ecs::Reset();
}
BENCHMARK(BM_RegistryFill)->Unit(benchmark::kMicrosecond);

} // namespace
