#pragma once
#include "ecs/system.h"
#include "registry/nodes/battle.h"

namespace Brevane {

// Listens for dead party members; the campaign's stored party reads deaths elsewhere, so the
// handler changes nothing.
class DeadUnitSaveStateSystem : public OstrumEcs::EcsSystem {
public:
    using DeadAllyNode = Nodes::DeadUnitSaveStateSystem_DeadAllyNode;

    void MarkUnitAsDead(OstrumEcs::NodeAddedEvent&, DeadAllyNode&) {}

    static void Bind(OstrumEcs::Binder<DeadUnitSaveStateSystem>& b) {
        b.On<&DeadUnitSaveStateSystem::MarkUnitAsDead>(0);
    }
};

} // namespace Brevane
