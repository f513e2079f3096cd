/*
 * Routes count change events to one handler, which adds the event's signed delta to the node's
 * count; Bind makes the connection.
 */
#pragma once
#include "ecs/system.h"
#include "items/item_events.h"
#include "registry/nodes/items.h"

namespace Brevane {

// Applies count changes of counted things.
class CountSystem : public OstrumEcs::EcsSystem {
public:
    using CountNode = Nodes::CountSystem_CountNode;

    void ChangeCount(ChangeCountEvent& e, CountNode& node);

    static void Bind(OstrumEcs::Binder<CountSystem>& b) { b.On<&CountSystem::ChangeCount>(0); }
};

} // namespace Brevane
