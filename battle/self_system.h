#pragma once
#include "ecs/event.h"
#include "registry/nodes/battle.h"
#include "ecs/system.h"

namespace Brevane {

// Extends the player's mark from the player's unit to the skills of its skills group.
class SelfSystem : public OstrumEcs::EcsSystem {
public:
    using SelfUnitNode = Nodes::SelfSystem_SelfUnitNode;

    void MarkGrouppedItemsAsSelf(OstrumEcs::NodeAddedEvent& e, SelfUnitNode& node);

    static void Bind(OstrumEcs::Binder<SelfSystem>& b) { b.On<&SelfSystem::MarkGrouppedItemsAsSelf>(0); }
};

} // namespace Brevane
