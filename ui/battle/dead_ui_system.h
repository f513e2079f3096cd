#pragma once
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Turns the class badges of a resurrectable unit to their dead look when it dies, and a badge that
// joins an owner already dead.
class DeadUISystem : public OstrumEcs::EcsSystem {
public:
    using DeadUnitNode = Nodes::DeadUISystem_DeadUnitNode;
    using UnitClassUINode = Nodes::ClassUIConnectionSystem_UnitClassUINode;
    void PlayDead(OstrumEcs::NodeAddedEvent& e, DeadUnitNode& node);
    void PlayDead(OstrumEcs::NodeAddedEvent& e, UnitClassUINode& node);
    static void Bind(OstrumEcs::Binder<DeadUISystem>& b) {
        using OstrumEcs::NodeAddedEvent;
        b.On<NodeAddedEvent, DeadUnitNode, &DeadUISystem::PlayDead>(0);
        b.On<NodeAddedEvent, UnitClassUINode, &DeadUISystem::PlayDead>(5);
    }
};

} // namespace Brevane
