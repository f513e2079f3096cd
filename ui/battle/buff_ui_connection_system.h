/*
 * Declares the handlers that keep buff displays and units grouped, and registers them for nodes
 * being added and removed. The class has no data members, so each handler works from its event's
 * node and what it looks up at that moment. Connecting comes in pairs, one overload for the
 * display and one for the unit, so either may arrive first.
 */
#pragma once
#include "ecs/entity.h"
#include "ecs/system.h"
#include "registry/nodes/ai.h"
#include "registry/nodes/buffs.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Puts buff displays into their unit's user-interface group: a hex frame's display joins the active
// unit on its hex, the hero display the player's unit, the boss display the active boss, from
// whichever side arrives last; and takes them out again.
class BuffUIConnectionSystem : public OstrumEcs::EcsSystem {
public:
    using BuffsUINode = Nodes::BuffUIConnectionSystem_BuffsUINode;
    using HeroBuffsUINode = Nodes::BuffUIConnectionSystem_HeroBuffsUINode;
    using BossBuffsUINode = Nodes::BuffUIConnectionSystem_BossBuffsUINode;
    using ActiveFieldUnitNode = Nodes::BuffUIConnectionSystem_ActiveFieldUnitNode;
    using ConnectedBuffUINode = Nodes::BuffUIConnectionSystem_ConnectedBuffUINode;
    using ActivePlayerUnitNode = Nodes::BattleUISystem_ActivePlayerUnitNode;
    using ActiveBossNode = Nodes::AISystem_ActiveBossNode;

    void ConnectUnitBuffsUI(OstrumEcs::NodeAddedEvent& e, BuffsUINode& display);
    void ConnectUnitBuffsUI(OstrumEcs::NodeAddedEvent& e, ActiveFieldUnitNode& unit);
    void ConnectHeroBuffsUI(OstrumEcs::NodeAddedEvent& e, HeroBuffsUINode& display);
    void ConnectHeroBuffsUI(OstrumEcs::NodeAddedEvent& e, ActivePlayerUnitNode& hero);
    void ConnectBossBuffsUI(OstrumEcs::NodeAddedEvent& e, BossBuffsUINode& display);
    void ConnectBossBuffsUI(OstrumEcs::NodeAddedEvent& e, ActiveBossNode& boss);
    // Hero and boss displays have no removal handler tied to their own unit nodes; this one goes
    // through the unit's whole group.
    void DisconnectUnitBuffsUI(OstrumEcs::NodeRemoveEvent& e, ActiveFieldUnitNode& unit);
    void DisconnectUnitBuffsUI(OstrumEcs::NodeRemoveEvent& e, ConnectedBuffUINode& display);

    // A handler has to be listed here to be registered. The handler names are overloaded, so the
    // event and node types given with each one select the overload; a new overload needs its own
    // line.
    static void Bind(OstrumEcs::Binder<BuffUIConnectionSystem>& b) {
        using OstrumEcs::NodeAddedEvent;
        using OstrumEcs::NodeRemoveEvent;
        using S = BuffUIConnectionSystem;
        // Both sides of each pair use the same number, so change them together.
        b.On<NodeAddedEvent, BuffsUINode, &S::ConnectUnitBuffsUI>(-1);
        b.On<NodeAddedEvent, ActiveFieldUnitNode, &S::ConnectUnitBuffsUI>(-1);
        b.On<NodeAddedEvent, HeroBuffsUINode, &S::ConnectHeroBuffsUI>(-1);
        b.On<NodeAddedEvent, ActivePlayerUnitNode, &S::ConnectHeroBuffsUI>(-1);
        b.On<NodeAddedEvent, BossBuffsUINode, &S::ConnectBossBuffsUI>(-1);
        b.On<NodeAddedEvent, ActiveBossNode, &S::ConnectBossBuffsUI>(-1);
        b.On<NodeRemoveEvent, ActiveFieldUnitNode, &S::DisconnectUnitBuffsUI>(0);
        b.On<NodeRemoveEvent, ConnectedBuffUINode, &S::DisconnectUnitBuffsUI>(0);
    }
};

} // namespace Brevane
