/*
 * Works out the finishing bonus from the share of the party still alive. The overloads feed one
 * another: the first reads the curve from the skill, the second counts the living, and the third
 * counts all members and computes the result. Both counts are taken at the moment of the call.
 */
#include "skills/kinds/finishing_skill_system.h"

#include <cmath>
#include <string>

#include "battle/number_utils.h"
#include "ecs/ecs.h"
#include "platform/log.h"
#include "skills/kinds/damage_skill_components.h"

namespace Brevane {

float FinishingSkillSystem::GetPartyAliveDamageBonus(const OstrumEcs::EntityPtr& skill) {
    const auto* finishing = skill ? skill->Get<FinishingSkillComponent>() : nullptr;
    if (!finishing) return 0.0f;
    return GetPartyAliveDamageBonus(finishing->FactorPower, finishing->MaxBonusFactor);
}

float FinishingSkillSystem::GetPartyAliveDamageBonus(float factorPower, float maxBonusFactor) {
    const auto alive = static_cast<int>(OstrumEcs::Ecs::EntitiesWithNode(AliveUnitNode::TYPE_ID).Size());
    return GetPartyAliveDamageBonus(factorPower, maxBonusFactor, alive);
}

float FinishingSkillSystem::GetPartyAliveDamageBonus(float factorPower, float maxBonusFactor, int aliveCount) {
    const auto total = static_cast<int>(OstrumEcs::Ecs::EntitiesWithNode(PartyMemberNode::TYPE_ID).Size());
    if (total <= 1) return 0.0f;
    const float r = 1.0f / static_cast<float>(total);
    const float q = static_cast<float>(aliveCount) / static_cast<float>(total);
    // Maps the alive share onto 0 to 1: with 4 members, 4 alive give 0 and 1 alive gives 1. With 2
    // alive it is 1 - 0.25 / 0.75, about 0.67, so MaxBonusFactor 0.6 and FactorPower 1 yield 0.4.
    const float base = 1.0f - (q - r) / (1.0f - r);
    const float bonus = maxBonusFactor * std::pow(base, factorPower);
    // A base of 0 raised to a negative FactorPower is infinite, for example; such a value would
    // spread into the damage.
    if (!std::isfinite(bonus)) {
        Platform::Log::Error("Finishing bonus is not a number (FactorPower " + FloatToText(factorPower) +
                             ", MaxBonusFactor " + FloatToText(maxBonusFactor) + ", " + std::to_string(aliveCount) +
                             " of " + std::to_string(total) + " alive): it counts 0");
        return 0.0f;
    }
    return bonus;
}

} // namespace Brevane
