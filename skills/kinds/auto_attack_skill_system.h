#pragma once
#include "ecs/node.h"
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/kinds/auto_attack_components.h"
#include "skills/skill_events.h"

namespace Brevane {

// A unit's auto-attack hits its target with the skill's record scaled by the attacker's own
// factors and by the party bonus through which the survivors make up part of the dead attackers'
// damage. The bonus is kept on the "PartyDamageCache" entity and recounted when an attacker joins,
// leaves or dies.
class AutoAttackSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::AutoAttackSkillSystem_SkillNode;
    using EveryProvocableUnitNode = Nodes::AutoAttackSkillSystem_EveryProvocableUnitNode;
    using PartyDamageCacheNode = Nodes::AutoAttackSkillSystem_PartyDamageCacheNode;
    using DeadAutoAttackerNode = Nodes::AutoAttackSkillSystem_DeadAutoAttackerNode;

    void UseSkill(ApplySkillEvent& e, SkillNode& node);
    void UpdatePartyDamageCache(OstrumEcs::NodeAddedEvent& e, EveryProvocableUnitNode& node);
    void UpdatePartyDamageCache(OstrumEcs::NodeRemoveEvent& e, EveryProvocableUnitNode& node);
    void UpdatePartyDamageCache(OstrumEcs::NodeAddedEvent& e, DeadAutoAttackerNode& node);
    // Recounts the party now. With everyone alive, or nobody, the bonus is 0.
    static void UpdatePartyDamageCache();

    static void Bind(OstrumEcs::Binder<AutoAttackSkillSystem>& b) {
        using S = AutoAttackSkillSystem;
        using Added = OstrumEcs::NodeAddedEvent;
        using Removed = OstrumEcs::NodeRemoveEvent;
        b.On<&S::UseSkill>(0);
        b.On<Added, EveryProvocableUnitNode, &S::UpdatePartyDamageCache>(0);
        b.On<Removed, EveryProvocableUnitNode, &S::UpdatePartyDamageCache>(0);
        b.On<Added, DeadAutoAttackerNode, &S::UpdatePartyDamageCache>(0);
    }

    // The cache entity's component, made (all 0) when there is none.
    static AutoAttackPartyCacheComponent& GetPartyDamageCache();
    // 1 + the cached bonus.
    static float GetPartyAliveDamageBonus();
    // The summed BaseDamageFactor of the attackers on the field, alive and all.
    static void GetAlivePartyDamageFactor(float& aliveFactor, float& totalFactor);
};

} // namespace Brevane
