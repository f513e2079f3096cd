/*
 * Decides critical hits by one percent roll and scales the damage data in place. The roll uses
 * either an entity's own chance or the sum of caster and skill. A failed roll returns the data
 * untouched.
 */
#include "battle/crit_utils.h"

#include <stdexcept>

#include "battle/hit_modifier_components.h"
#include "ecs/engine/random_util.h"

namespace Brevane {

DamageDataPtr CritUtils::ApplyCrit(const DamageDataPtr& damageData, const OstrumEcs::EntityPtr& entity) {
    const CritComponent* crit = entity ? entity->Get<CritComponent>() : nullptr;
    if (!crit) return damageData;
    if (!RandomUtil::IsPercentChanceSuccessfull(crit->CritChance)) return damageData;
    return ApplyCrit(damageData, crit->CritPower);
}

DamageDataPtr CritUtils::ApplyCrit(const DamageDataPtr& damageData, float critBonusFactor) {
    if (!damageData) return damageData;
    // Changes the shared object, so every holder of the pointer sees it; heals, being negative,
    // grow as well.
    for (DamageTypeFloatTuple& entry : damageData->Damages) entry = entry * critBonusFactor;
    damageData->IsCrit = true;
    return damageData;
}

bool CritUtils::IsCrit(const OstrumEcs::EntityPtr& entity, const OstrumEcs::EntityPtr& skill, float& critPower) {
    if (!skill) throw std::invalid_argument("CritUtils: a critical roll of a skill needs the skill");
    const CritComponent* casterCrit = entity ? entity->Get<CritComponent>() : nullptr;
    const CritComponent* skillCrit = skill->Get<CritComponent>();
    // Caster 20 and skill 10 roll once at 30; powers 1.5 and 0.5 make 2. With neither component
    // the chance is 0 and the power 1.
    const float chance = (casterCrit ? casterCrit->CritChance : 0.0f) + (skillCrit ? skillCrit->CritChance : 0.0f);
    // Written even when the roll fails.
    critPower = (casterCrit ? casterCrit->CritPower : 1.0f) + (skillCrit ? skillCrit->CritPower : 0.0f);
    return RandomUtil::IsPercentChanceSuccessfull(chance);
}

DamageDataPtr CritUtils::ApplyCrit(const DamageDataPtr& damageData, const OstrumEcs::EntityPtr& entity,
                                   const OstrumEcs::EntityPtr& skill) {
    float power = 1.0f;
    if (!IsCrit(entity, skill, power)) return damageData;
    return ApplyCrit(damageData, power);
}

} // namespace Brevane
