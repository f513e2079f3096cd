#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace OstrumEcs {
class EcsSystem;
struct SystemBindEntry;
} // namespace OstrumEcs

namespace Brevane {

namespace Registry {
// A system as registered at start-up: its name and its one instance.
struct RegisteredSystem {
    std::string_view Name;
    OstrumEcs::EcsSystem* System;
};
} // namespace Registry

// The registration of every component type, node type, system and handler binding with the ECS, in
// the start-up order the ECS initializer keeps: FillEcsData, RegisterExistingSystems, FillEventsIds,
// then Ecs::SortEventHandlers and Ecs::InitStubEntity.
class EcsCodeGeneratedFiller {
public:
    EcsCodeGeneratedFiller() = delete;

    // FillComponentsIds, then FillNodesIds; the battle views take up the requests the battle rules
    // send them. First act of start-up, before any system or entity.
    static void FillEcsData();
    // 530 component slots (ids 0 to 529, each with an empty node collection) and 137 event slots.
    static void FillComponentsIds();
    // The metadata of every node type in ascending id, filed under each component it names; then
    // the node count, 566.
    static void FillNodesIds();
    // Every handler of the registered systems, in system declaration order; each system that exists
    // in code must be registered by then.
    static void FillEventsIds();
    // The bind entries of every system that exists in code, in declaration order: what FillEventsIds
    // binds. A caller that binds listening systems of its own appends theirs and hands the list to
    // Ecs::FillEventsIds.
    static std::vector<OstrumEcs::SystemBindEntry> ExistingBindEntries();
    // Highest node id of the node tables: 0 until FillNodesIds, then 566.
    static int16_t NODES_COUNT();

    // Registers, in registration order, every system that exists in code, each with its initial flag.
    // Answers them in that order.
    static std::vector<Registry::RegisteredSystem> RegisterExistingSystems();
    static std::size_t ExistingSystemsCount();
};

} // namespace Brevane
