/*
 * Sends the buff's factor as a bonus change to the unit it belongs to, once at the start and once
 * at the end.
 */
#include "buffs/catalogue/spell_damage_bonus_buff_logic_system.h"

#include "battle/vitals_events.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/stat_buffs.h"

namespace Brevane {

void SpellDamageBonusBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuffNode& node) { Change(node, false); }

void SpellDamageBonusBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuffNode& node) { Change(node, true); }

void SpellDamageBonusBuffLogicSystem::Change(AppliedBuffNode& node, bool isRevert) {
    auto owner = BuffOwnerUtils::FirstUnitOf(node);
    // Without a unit there is nobody to tell, and the buff passes without effect.
    if (!owner) return;
    owner->SendEvent(ChangeSpellDamageBonusEvent(BuffDelta(node.Get<SpellDamageBonusBuffComponent>().Factor, isRevert)));
}

} // namespace Brevane
