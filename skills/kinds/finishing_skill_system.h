#pragma once
#include "ecs/entity.h"
#include "ecs/system.h"
#include "registry/nodes/skills.h"

namespace Brevane {

// The finishing bonus of levelled damage: it grows as the party dies, from 0 with everyone alive
// to MaxBonusFactor with one member left. It has no handlers; the damage kinds ask it.
class FinishingSkillSystem : public OstrumEcs::EcsSystem {
public:
    using PartyMemberNode = Nodes::FinishingSkillSystem_PartyMemberNode;
    using AliveUnitNode = Nodes::FinishingSkillSystem_AliveUnitNode;

    // 0 for a skill without FinishingSkillComponent.
    static float GetPartyAliveDamageBonus(const OstrumEcs::EntityPtr& skill);
    // Counts the living members now.
    static float GetPartyAliveDamageBonus(float factorPower, float maxBonusFactor);
    // Counts the members on the field now, dead or alive. A party of one or none has no dead
    // share to count (the curve divides by members - 1): 0. A bonus that is still no finite
    // number is logged and counts 0.
    static float GetPartyAliveDamageBonus(float factorPower, float maxBonusFactor, int aliveCount);
};

} // namespace Brevane
