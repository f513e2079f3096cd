#pragma once
// The game's registry as start-up fills it, with the test's own listening systems bound after the
// game's, for fixtures that run the game's systems.
#include "ecs/ecs.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "registry/filler.h"

namespace TestSupport {

// Every system that exists plus the recorders (registered active, bound last in the order given),
// the sort, the stub entity and the persistent dispatcher for delayed work.
template <class... Recorders>
inline void StartGameRegistry() {
    using OstrumEcs::Ecs;
    Brevane::EcsCodeGeneratedFiller::FillEcsData();
    Brevane::EcsCodeGeneratedFiller::RegisterExistingSystems();
    (Ecs::RegisterSystem<Recorders>(true), ...);
    auto entries = Brevane::EcsCodeGeneratedFiller::ExistingBindEntries();
    (entries.push_back(OstrumEcs::BindEntryOf<Recorders>()), ...);
    Ecs::FillEventsIds(entries);
    Ecs::SortEventHandlers();
    Ecs::InitStubEntity();
    Utils::MainThreadDispatcher::CreatePersistent();
}

} // namespace TestSupport
