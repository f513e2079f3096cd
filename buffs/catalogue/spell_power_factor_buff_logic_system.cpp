/*
 * Shifts the spell power factor of the buff group's owner by the buff's FactorDelta, through one
 * routine for both start and end.
 */
#include "buffs/catalogue/spell_power_factor_buff_logic_system.h"

#include "battle/spell_power_factor_component.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/owner_stat_marker_buffs.h"

namespace Brevane {

void SpellPowerFactorBuffLogicSystem::Buff(AddBuffEvent&, AppliedBuff& node) { Change(node, false); }

void SpellPowerFactorBuffLogicSystem::RevertBuff(EndBuffEvent&, AppliedBuff& node) { Change(node, true); }

void SpellPowerFactorBuffLogicSystem::Change(AppliedBuff& node, bool isRevert) {
    // Float sums may leave a tiny rounding remainder after the revert, so don't compare the
    // restored factor for equality.
    BuffOwnerUtils::AddToStat(BuffOwnerUtils::GroupOwnerOf(node), &SpellPowerFactorComponent::SpellPowerFactor,
                              BuffDelta(node.Get<SpellPowerFactorBuffComponent>().FactorDelta, isRevert));
}

} // namespace Brevane
