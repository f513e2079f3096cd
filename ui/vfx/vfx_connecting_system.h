#pragma once
#include "ecs/node.h"
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Puts each unit frame's effect entity into the group of the unit standing on its hex, from
// whichever side arrives last, and takes it out again when either goes.
class VfxConnectingSystem : public OstrumEcs::EcsSystem {
public:
    using VfxUINode = Nodes::VfxConnectingSystem_VfxUINode;
    using UnitNode = Nodes::VfxConnectingSystem_UnitNode;

    void ConnectVfx(OstrumEcs::NodeAddedEvent& e, VfxUINode& node);
    void ConnectVfx(OstrumEcs::NodeAddedEvent& e, UnitNode& node);
    void DisconnectVfx(OstrumEcs::NodeRemoveEvent& e, VfxUINode& node);
    void DisconnectVfx(OstrumEcs::NodeRemoveEvent& e, UnitNode& node);

    static void Bind(OstrumEcs::Binder<VfxConnectingSystem>& b) {
        using OstrumEcs::NodeAddedEvent;
        using OstrumEcs::NodeRemoveEvent;
        using S = VfxConnectingSystem;
        b.On<NodeAddedEvent, VfxUINode, &S::ConnectVfx>(0);
        b.On<NodeAddedEvent, UnitNode, &S::ConnectVfx>(0);
        b.On<NodeRemoveEvent, VfxUINode, &S::DisconnectVfx>(0);
        b.On<NodeRemoveEvent, UnitNode, &S::DisconnectVfx>(0);
    }
};

} // namespace Brevane
