#pragma once
#include "battle/damage_data.h"
#include "ecs/entity.h"

namespace Brevane {

// Critical hits: a caster and a skill may carry a chance (percent) and a power; one roll decides.
struct CritUtils {
    // With no entity or one without CritComponent, the data unchanged; otherwise one roll of the
    // entity's chance, scaling by its power on success.
    static DamageDataPtr ApplyCrit(const DamageDataPtr& damageData, const OstrumEcs::EntityPtr& entity);
    // Multiplies every entry in place, sets IsCrit and answers the same object.
    static DamageDataPtr ApplyCrit(const DamageDataPtr& damageData, float critBonusFactor);
    // One roll of the caster's and the skill's chances summed; on success scales by the summed
    // powers (the caster's counts 1 when it has none). The skill must be given.
    static DamageDataPtr ApplyCrit(const DamageDataPtr& damageData, const OstrumEcs::EntityPtr& entity,
                                   const OstrumEcs::EntityPtr& skill);
    // The same sums and roll without touching any data: writes the summed power, answers the roll.
    static bool IsCrit(const OstrumEcs::EntityPtr& entity, const OstrumEcs::EntityPtr& skill, float& critPower);
};

} // namespace Brevane
