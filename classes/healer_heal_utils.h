#pragma once
#include "battle/damage_data.h"
#include "ecs/entity.h"

namespace Brevane {

// The heal base the Shaman's and the Necro's heals are made from. Keeps no state.
class HealerHealUtils {
public:
    // One HEALTH entry of the caster's spell damage factor (1 without one) × its hero power × the
    // skill's spell power factor, multiplied in that order in single precision, then every entry ×
    // the caster's damage bonus factor (1 without one); not critical. Heal skills carry negative
    // factors, so the value is negative. None, with an error naming the skill, for no caster, a
    // caster without hero power or an amount that is not a finite number.
    static DamageDataPtr GetDamageDataWithItemBonuses(float skillSpellPowerFactor, const OstrumEcs::EntityPtr& caster,
                                                      const OstrumEcs::EntityPtr& skill);
};

} // namespace Brevane
