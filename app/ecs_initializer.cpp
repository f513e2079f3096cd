#include "app/ecs_initializer.h"

#include "ecs/ecs.h"
#include "registry/filler.h"

namespace Brevane::Logic {

void EcsInitializer::Init() {
    EcsCodeGeneratedFiller::FillEcsData();
    RegisterSystems();
    EcsCodeGeneratedFiller::FillEventsIds();
    OstrumEcs::Ecs::SortEventHandlers();
    OstrumEcs::Ecs::InitStubEntity();
    OnInitialized.Invoke();
}

void EcsInitializer::RegisterSystems() {
    *registered_ = EcsCodeGeneratedFiller::RegisterExistingSystems();
}

} // namespace Brevane::Logic
