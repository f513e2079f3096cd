#include <cstdio>
#include <exception>
#include <iterator>

#include "ecs/ecs.h"
#include "ecs/registry/component_ids.h"
#include "ecs/registry/filler.h"
#include "ecs/registry/node_metadata.h"

// Until the game's start-up exists, the executable fills the ECS registry in start-up order and
// reports what it holds.
int main() {
    using Brevane::EcsCodeGeneratedFiller;
    using OstrumEcs::Ecs;
    try {
        EcsCodeGeneratedFiller::FillEcsData();
        EcsCodeGeneratedFiller::RegisterExistingSystems();
        EcsCodeGeneratedFiller::FillEventsIds();
        Ecs::SortEventHandlers();
        Ecs::InitStubEntity();
        std::printf("Brevane ECS registry: %zu component types, %d event types, %zu node types in %d ids, "
                    "%zu systems, %zu bindings\n",
                    std::size(Brevane::Registry::COMPONENTS), Ecs::EventTypesCount(),
                    Brevane::Registry::AllNodeMetaData().size(), static_cast<int>(EcsCodeGeneratedFiller::NODES_COUNT()),
                    Ecs::SystemsCount(), Ecs::BindingsCount());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Brevane: the ECS registry could not be filled: %s\n", e.what());
        return 1;
    }
}
