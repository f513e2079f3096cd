/*
 * Scales the simple heal in place while it is still being worked out: factor 1.3 turns 100 into
 * 130.
 */
#include "classes/priest/priest_simple_heal_repeat_bonus_buff_logic_system.h"

#include "classes/priest/priest_heal_skills.h"

namespace Brevane {

void PriestSimpleHealRepeatBonusBuffLogicSystem::ApplyBuff(PriestSimpleHealAffectEvent& e, AppliedBuffNode& node) {
    if (e.DamageData)
        *e.DamageData = *e.DamageData * node.Get<PriestSimpleHealRepeatBonusBuffComponent>().HealBonusFactor;
}

} // namespace Brevane
