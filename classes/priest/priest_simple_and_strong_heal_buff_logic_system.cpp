/*
 * Scales a heal in place through the event's shared data, so two such buffs told of one heal
 * compound: factors 1.2 and 1.5 give 1.8 times the amount. An event without data is left alone.
 */
#include "classes/priest/priest_simple_and_strong_heal_buff_logic_system.h"

#include "classes/priest/priest_buffs.h"

namespace Brevane {

void PriestSimpleAndStrongHealBuffLogicSystem::AffectOutcomeDamage(PriestSimpleHealAffectEvent& e, NewBuffNode& node) {
    if (e.DamageData) *e.DamageData = *e.DamageData * node.Get<PriestSimpleAndStrongHealBuffComponent>().DamageFactor;
}

void PriestSimpleAndStrongHealBuffLogicSystem::AffectOutcomeDamage(PriestStrongHealAffectEvent& e, NewBuffNode& node) {
    if (e.DamageData) *e.DamageData = *e.DamageData * node.Get<PriestSimpleAndStrongHealBuffComponent>().DamageFactor;
}

} // namespace Brevane
