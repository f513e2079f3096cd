#pragma once
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Attaches each skill button to the player's skill equipped in the button's segment, by making the
// button a member of the skill's user-interface group, and detaches it when either goes.
class SkillUIConnectionSystem : public OstrumEcs::EcsSystem {
public:
    using SkillUINode = Nodes::SkillUIConnectionSystem_SkillUINode;
    using ActivePlayerUnitNode = Nodes::BattleUISystem_ActivePlayerUnitNode;
    using SkillForUINode = Nodes::BattleUISystem_SkillForUINode;

    void ConnectSkillUI(OstrumEcs::NodeAddedEvent& e, SkillUINode& button);
    void ConnectSkillUI(OstrumEcs::NodeAddedEvent& e, ActivePlayerUnitNode& unit);
    void ConnectSkillUI(OstrumEcs::NodeAddedEvent& e, SkillForUINode& skill);
    void DisconnectSkillUI(OstrumEcs::NodeRemoveEvent& e, SkillForUINode& skill);
    void DisconnectSkillUI(OstrumEcs::NodeRemoveEvent& e, ActivePlayerUnitNode& unit);
    void DisconnectSkillUI(OstrumEcs::NodeRemoveEvent& e, SkillUINode& button);

    // Makes the button a member of the skill's user-interface group (the skill gets one if needed).
    static void Attach(OstrumEcs::Entity& button, OstrumEcs::Entity& skill);
    static void Detach(OstrumEcs::Entity& button);

    static void Bind(OstrumEcs::Binder<SkillUIConnectionSystem>& b) {
        using OstrumEcs::NodeAddedEvent;
        using OstrumEcs::NodeRemoveEvent;
        using S = SkillUIConnectionSystem;
        b.On<NodeAddedEvent, SkillUINode, &S::ConnectSkillUI>(0);
        b.On<NodeAddedEvent, ActivePlayerUnitNode, &S::ConnectSkillUI>(0);
        b.On<NodeAddedEvent, SkillForUINode, &S::ConnectSkillUI>(0);
        b.On<NodeRemoveEvent, SkillForUINode, &S::DisconnectSkillUI>(0);
        b.On<NodeRemoveEvent, ActivePlayerUnitNode, &S::DisconnectSkillUI>(0);
        b.On<NodeRemoveEvent, SkillUINode, &S::DisconnectSkillUI>(0);
    }
};

} // namespace Brevane
