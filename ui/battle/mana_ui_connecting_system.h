/*
 * Pairs the arrival of a node with linking and its removal with unlinking, so both bindings belong
 * together. The handlers manage only the link and write no mana value to the view.
 */
#pragma once
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Links a frame's mana view to its owner's mana changes.
class ManaUIConnectingSystem : public OstrumEcs::EcsSystem {
public:
    using LinkableUINode = Nodes::ManaUIConnectingSystem_LinkableUINode;
    using HealthUnitNode = Nodes::ManaUIConnectingSystem_HealthUnitNode;

    void LinkEntities(OstrumEcs::NodeAddedEvent& e, LinkableUINode& node);
    void UnlinkEntities(OstrumEcs::NodeRemoveEvent& e, LinkableUINode& node);

    static void Bind(OstrumEcs::Binder<ManaUIConnectingSystem>& b) {
        b.On<&ManaUIConnectingSystem::LinkEntities>(0);
        b.On<&ManaUIConnectingSystem::UnlinkEntities>(0);
    }
};

} // namespace Brevane
