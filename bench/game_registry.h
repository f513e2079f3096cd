#pragma once
// The game's registry for a benchmark: every system that exists, bound and sorted, the stub entity,
// a filled node-array pool and the persistent main-thread dispatcher; and the teardown back to an
// empty process.
#include <cstddef>

#include "ecs/ecs.h"
#include "ecs/engine/engine_reset.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "registry/filler.h"

namespace BenchSupport {

inline void StopGameRegistry() {
    OstrumEcs::EngineHolders::Reset();
    OstrumEcs::Ecs::Reset();
}

inline void StartGameRegistry(std::size_t poolSize) {
    StopGameRegistry();
    Brevane::EcsCodeGeneratedFiller::FillEcsData();
    Brevane::EcsCodeGeneratedFiller::RegisterExistingSystems();
    Brevane::EcsCodeGeneratedFiller::FillEventsIds();
    OstrumEcs::Ecs::SortEventHandlers();
    OstrumEcs::Ecs::InitStubEntity();
    OstrumEcs::Ecs::FillPool(poolSize);
    Utils::MainThreadDispatcher::CreatePersistent();
}

} // namespace BenchSupport
