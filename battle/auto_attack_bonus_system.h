#pragma once
#include "battle/vitals_events.h"
#include "ecs/event.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/skills.h"
#include "ecs/system.h"

namespace Brevane {

// Keeps units' auto-attack multipliers and hands the selected hero's party auto-attack bonus to the
// hero and the active party members.
class AutoAttackBonusSystem : public OstrumEcs::EcsSystem {
public:
    using ProvocableUnitNode = Nodes::SkillsLoadingSystem_ProvocableUnitNode;
    using PartyAutoAttackNode = Nodes::AutoAttackBonusSystem_PartyAutoAttackNode;
    using ActivePartyAutoAttackNode = Nodes::AutoAttackBonusSystem_ActivePartyAutoAttackNode;
    using InitializedPartyAutoAttackAndStatNode = Nodes::AutoAttackBonusSystem_InitializedPartyAutoAttackAndStatNode;
    using ActivePartyMemberNode = Nodes::HealthBonusSystem_ActivePartyMemberNode;

    void ChangeAutoAttack(ChangeAutoAttackFactorEvent& e, ProvocableUnitNode& node);
    void ChangePartyAutoAttack(ChangePartyAutoAttackEvent& e, PartyAutoAttackNode& node);
    void UpdateStat(ChangePartyAutoAttackEvent& e, ActivePartyAutoAttackNode& node);
    void UpdateStat(OstrumEcs::NodeAddedEvent& e, ActivePartyAutoAttackNode& node);
    void UpdateStat(OstrumEcs::NodeRemoveEvent& e, ActivePartyAutoAttackNode& node);
    void ApplyInitialStats(OstrumEcs::NodeAddedEvent& e, InitializedPartyAutoAttackAndStatNode& node);
    void UpdateStat(OstrumEcs::NodeAddedEvent& e, ActivePartyMemberNode& node);
    void UpdateStat(OstrumEcs::NodeRemoveEvent& e, ActivePartyMemberNode& node);

    static void Bind(OstrumEcs::Binder<AutoAttackBonusSystem>& b) {
        using S = AutoAttackBonusSystem;
        using Added = OstrumEcs::NodeAddedEvent;
        using Removed = OstrumEcs::NodeRemoveEvent;
        b.On<&S::ChangeAutoAttack>(0);
        b.On<&S::ChangePartyAutoAttack>(0);
        b.On<ChangePartyAutoAttackEvent, ActivePartyAutoAttackNode, &S::UpdateStat>(10);
        b.On<Added, ActivePartyAutoAttackNode, &S::UpdateStat>(0);
        b.On<Removed, ActivePartyAutoAttackNode, &S::UpdateStat>(0);
        b.On<&S::ApplyInitialStats>(0);
        b.On<Added, ActivePartyMemberNode, &S::UpdateStat>(0);
        b.On<Removed, ActivePartyMemberNode, &S::UpdateStat>(0);
    }

    // Sends the deltas to every active party member other than the hero, one at a time, then to the
    // owner (the hero).
    static void UpdateStat(float bonusFactor, float fixedBonus, const OstrumEcs::EntityPtr& owner);
};

} // namespace Brevane
