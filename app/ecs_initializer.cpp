/*
 * Runs the one-time set-up of the ECS: Init refuses a registry that already holds types or
 * systems, fills the tables, registers the systems, binds their handlers, and raises OnInitialized
 * last.
 */
#include "app/ecs_initializer.h"

#include "ecs/ecs.h"
#include "ecs/errors.h"
#include "registry/filler.h"

namespace Brevane::Logic {

void EcsInitializer::Init() {
    // Filling the tables again would clear the live registry under every entity and system.
    if (OstrumEcs::Ecs::ComponentTypesCount() > 0 || OstrumEcs::Ecs::SystemsCount() > 0)
        throw OstrumEcs::EcsError("the ECS is initialized already; a second Init is refused");
    EcsCodeGeneratedFiller::FillEcsData();
    RegisterSystems();
    if (Watchers().empty()) {
        EcsCodeGeneratedFiller::FillEventsIds();
    } else {
        for (const Watcher& w : Watchers()) w.Register();
        std::vector<OstrumEcs::SystemBindEntry> entries = EcsCodeGeneratedFiller::ExistingBindEntries();
        // Watchers' entries follow the game's, matching the registration order above, and one call
        // then binds the combined list.
        for (const Watcher& w : Watchers()) entries.push_back(w.Entry);
        OstrumEcs::Ecs::FillEventsIds(entries);
    }
    OstrumEcs::Ecs::SortEventHandlers();
    OstrumEcs::Ecs::InitStubEntity();
    OnInitialized.Invoke();
}

void EcsInitializer::RegisterSystems() {
    *registered_ = EcsCodeGeneratedFiller::RegisterExistingSystems();
}

} // namespace Brevane::Logic
