/*
 * Carries out one periodic heal: StartHeal prepares the amount, the units, their buffs and the
 * source chain, and the same heal object then passes through the buffs and the critical roll
 * before it is sent to the target.
 */
#include "classes/priest/priest_hot_tick_skill_system.h"

#include "battle/crit_utils.h"
#include "battle/spell_power_factor_component.h"
#include "battle/vitals_events.h"
#include "classes/priest/priest_heal_utils.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void PriestHotTickSkillSystem::UseSimpleDamageSkill(ApplySkillEvent& e, HotTickSkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const auto start = PriestHealUtils::StartHeal(e, skill, node.Get<SourceComponent>(),
                                                  node.Get<SpellPowerFactorComponent>().SpellPowerFactor,
                                                  PriestHealProduct::BonusTimesPowerFirst);
    if (!start) return;
    const auto& [caster, target, heal, outgoing, incoming, chain] = *start;
    // Both groups of buffs get the heal before ApplyCrit does, so the roll works on the amount
    // they leave.
    DamageRoad::TellBuffs(outgoing, heal, chain);
    DamageRoad::TellBuffs(incoming, heal, chain);
    CritUtils::ApplyCrit(heal, caster);
    target->SendEvent(DealDamageEvent(chain, heal));
}

} // namespace Brevane
