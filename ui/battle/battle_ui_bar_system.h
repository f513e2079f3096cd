#pragma once
#include "battle/battle_events.h"
#include "battle/vitals_events.h"
#include "ecs/system.h"
#include "skills/skill_events.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Keeps the health and mana views of every frame and panel in step with their owner. Linked events
// reach a frame after the owner's own handlers, so the views show the values after the change.
class BattleUIBarSystem : public OstrumEcs::EcsSystem {
public:
    using HealthLinkableNode = Nodes::HealthUIConnectingSystem_LinkableUINode;
    using ManaUINode = Nodes::BattleUIBarSystem_ManaUINode;
    using CastUINode = Nodes::BattleUIBarSystem_CastUINode;
    using HealthUINode = Nodes::BattleUIBarSystem_HealthUINode;
    using SelfCastUINode = Nodes::BattleUIBarSystem_SelfCastUINode;

    void UpdateHealthUI(HealthChangeEvent& e, HealthLinkableNode& node);
    void UpdateHealthUI(ShieldChangedEvent& e, HealthLinkableNode& node);
    void UpdateHealthUI(OstrumEcs::NodeAddedEvent& e, HealthLinkableNode& node);
    void UpdateManaUI(OstrumEcs::NodeAddedEvent& e, ManaUINode& node);
    void UpdateManaUI(ManaChangeEvent& e, ManaUINode& node);
    void StartCastUI(StartCastEvent& e, CastUINode& node);
    void EndCastUI(EndCastEvent& e, CastUINode& node);

    // Draws the owner's health, shield and potential heal on every health view of the frame.
    static void DrawHealth(const OstrumEcs::EntityPtr& owner, OstrumEcs::Entity& frame);
    static void DrawMana(const OstrumEcs::EntityPtr& owner, OstrumEcs::Entity& frame);

    static void Bind(OstrumEcs::Binder<BattleUIBarSystem>& b) {
        using S = BattleUIBarSystem;
        b.On<HealthChangeEvent, HealthLinkableNode, &S::UpdateHealthUI>(50);
        b.On<ShieldChangedEvent, HealthLinkableNode, &S::UpdateHealthUI>(10);
        b.On<OstrumEcs::NodeAddedEvent, HealthLinkableNode, &S::UpdateHealthUI>(10);
        b.On<OstrumEcs::NodeAddedEvent, ManaUINode, &S::UpdateManaUI>(0);
        b.On<ManaChangeEvent, ManaUINode, &S::UpdateManaUI>(10);
        b.On<&S::StartCastUI>(100);
        b.On<&S::EndCastUI>(100);
    }
};

} // namespace Brevane
