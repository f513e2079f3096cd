#pragma once
#include "battle/end_battle_system.h"
#include "ecs/entity.h"
#include "ecs/system.h"
#include "registry/nodes/ai.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Ties unit frames, boss panels and the player's own panels to the entity they show: a frame or
// panel joins its owner's user-interface group as a member, from whichever side arrives last.
class UIConnectingSystem : public OstrumEcs::EcsSystem {
public:
    using UnitUINode = Nodes::UIConnectingSystem_UnitUINode;
    using BossUINode = Nodes::UIConnectingSystem_BossUINode;
    using SelfUINode = Nodes::UIConnectingSystem_SelfUINode;
    using PlayerUnitNode = Nodes::UIConnectingSystem_PlayerUnitNode;
    using ActiveUnitNode = Nodes::EndBattleSystem_ActiveUnitNode;
    using ActiveBossNode = Nodes::AISystem_ActiveBossNode;

    void ConnectUnitUI(OstrumEcs::NodeAddedEvent& e, UnitUINode& frame);
    void ConnectUnitUI(OstrumEcs::NodeAddedEvent& e, ActiveUnitNode& unit);
    void DisconnectUnitUI(OstrumEcs::NodeRemoveEvent& e, UnitUINode& frame);
    void DisconnectUnitUI(OstrumEcs::NodeRemoveEvent& e, ActiveUnitNode& unit);
    void ConnectBossUI(OstrumEcs::NodeAddedEvent& e, BossUINode& panel);
    void ConnectBossUI(OstrumEcs::NodeAddedEvent& e, ActiveBossNode& boss);
    void DisconnectBossUI(OstrumEcs::NodeRemoveEvent& e, BossUINode& panel);
    void DisconnectBossUI(OstrumEcs::NodeRemoveEvent& e, ActiveBossNode& boss);
    void ConnectSelfUI(OstrumEcs::NodeAddedEvent& e, PlayerUnitNode& hero);
    void ConnectSelfUI(OstrumEcs::NodeAddedEvent& e, SelfUINode& panel);
    void DisconnectSelfUI(OstrumEcs::NodeRemoveEvent& e, SelfUINode& panel);
    void DisconnectSelfUI(OstrumEcs::NodeRemoveEvent& e, PlayerUnitNode& hero);

    // Gives the user-interface entity a member copy of the owner's group, unless it is in a group.
    static void AddUIGroupToUIElement(const OstrumEcs::EntityPtr& owner, OstrumEcs::Entity& element);

    static void Bind(OstrumEcs::Binder<UIConnectingSystem>& b) {
        using OstrumEcs::NodeAddedEvent;
        using OstrumEcs::NodeRemoveEvent;
        using S = UIConnectingSystem;
        b.On<NodeAddedEvent, UnitUINode, &S::ConnectUnitUI>(0);
        b.On<NodeAddedEvent, ActiveUnitNode, &S::ConnectUnitUI>(0);
        b.On<NodeRemoveEvent, UnitUINode, &S::DisconnectUnitUI>(0);
        b.On<NodeRemoveEvent, ActiveUnitNode, &S::DisconnectUnitUI>(0);
        b.On<NodeAddedEvent, BossUINode, &S::ConnectBossUI>(0);
        b.On<NodeAddedEvent, ActiveBossNode, &S::ConnectBossUI>(0);
        b.On<NodeRemoveEvent, BossUINode, &S::DisconnectBossUI>(0);
        b.On<NodeRemoveEvent, ActiveBossNode, &S::DisconnectBossUI>(0);
        b.On<NodeAddedEvent, PlayerUnitNode, &S::ConnectSelfUI>(0);
        b.On<NodeAddedEvent, SelfUINode, &S::ConnectSelfUI>(0);
        b.On<NodeRemoveEvent, SelfUINode, &S::DisconnectSelfUI>(0);
        b.On<NodeRemoveEvent, PlayerUnitNode, &S::DisconnectSelfUI>(0);
    }
};

} // namespace Brevane
