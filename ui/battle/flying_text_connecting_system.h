/*
 * Declares and binds the handlers that tie flying-number UI to units. The connect handlers run on
 * NodeAddedEvent and the disconnect handlers on NodeRemoveEvent, with separate handlers for the
 * hex frame, the boss panel and the health unit.
 */
#pragma once
#include "ecs/system.h"
#include "registry/nodes/ai.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Puts each frame's flying-number entity into the group of the unit on its hex, and the boss
// panel's into the active boss's group, from whichever side arrives last.
class FlyingTextConnectingSystem : public OstrumEcs::EcsSystem {
public:
    using FlyingTextUINode = Nodes::FlyingTextConnectingSystem_FlyingTextUINode;
    using BossFlyingTextUINode = Nodes::FlyingTextConnectingSystem_BossFlyingTextUINode;
    using ConnectedFlyingTextUINode = Nodes::FlyingTextConnectingSystem_ConnectedFlyingTextUINode;
    using ConnectedBossFlyingTextUINode = Nodes::FlyingTextConnectingSystem_ConnectedBossFlyingTextUINode;
    using HealthUnitNode = Nodes::HealthUIConnectingSystem_HealthUnitNode;
    using ActiveBossNode = Nodes::AISystem_ActiveBossNode;

    // Does nothing while no active boss is built; a boss whose health node arrives later finds the
    // panel itself.
    void ConnectBossFlyingHealth(OstrumEcs::NodeAddedEvent& e, BossFlyingTextUINode& node);
    void ConnectFlyingHealth(OstrumEcs::NodeAddedEvent& e, FlyingTextUINode& node);
    void ConnectFlyingHealth(OstrumEcs::NodeAddedEvent& e, HealthUnitNode& node);
    void DisconnectFlyingHealth(OstrumEcs::NodeRemoveEvent& e, ConnectedFlyingTextUINode& node);
    void DisconnectFlyingHealth(OstrumEcs::NodeRemoveEvent& e, ConnectedBossFlyingTextUINode& node);
    // The frame is found through the unit's group, so a unit without a UIGroupComponent has
    // nothing to release.
    void DisconnectFlyingHealth(OstrumEcs::NodeRemoveEvent& e, HealthUnitNode& node);

    static void Bind(OstrumEcs::Binder<FlyingTextConnectingSystem>& b) {
        using OstrumEcs::NodeAddedEvent;
        using OstrumEcs::NodeRemoveEvent;
        using S = FlyingTextConnectingSystem;
        b.On<&S::ConnectBossFlyingHealth>(0);
        // ConnectFlyingHealth and DisconnectFlyingHealth are overloaded, so the event and node
        // types are spelled out to pick one. ConnectBossFlyingHealth has a single signature and
        // needs no such help.
        b.On<NodeAddedEvent, FlyingTextUINode, &S::ConnectFlyingHealth>(0);
        b.On<NodeAddedEvent, HealthUnitNode, &S::ConnectFlyingHealth>(0);
        b.On<NodeRemoveEvent, ConnectedFlyingTextUINode, &S::DisconnectFlyingHealth>(0);
        b.On<NodeRemoveEvent, ConnectedBossFlyingTextUINode, &S::DisconnectFlyingHealth>(0);
        b.On<NodeRemoveEvent, HealthUnitNode, &S::DisconnectFlyingHealth>(0);
    }
};

} // namespace Brevane
