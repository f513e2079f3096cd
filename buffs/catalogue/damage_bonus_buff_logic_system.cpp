/*
 * Sends the group's owner the buff's damage factor delta when the node is added and its negation
 * when the node is removed; no total is kept here.
 */
#include "buffs/catalogue/damage_bonus_buff_logic_system.h"

#include "battle/vitals_events.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/stat_buffs.h"

namespace Brevane::Logic {

void DamageBonusBuffLogicSystem::ApplyBuff(OstrumEcs::NodeAddedEvent&, AppliedBuffNode& node) { Change(node, false); }

void DamageBonusBuffLogicSystem::UnapplyBuff(OstrumEcs::NodeRemoveEvent&, AppliedBuffNode& node) { Change(node, true); }

void DamageBonusBuffLogicSystem::Change(AppliedBuffNode& node, bool isRevert) {
    auto owner = BuffOwnerUtils::GroupOwnerOf(node);
    if (!owner) return;
    // A delta of 0.2 goes out as 0.2, later as -0.2; the first argument stays 0 both times.
    owner->SendEvent(ChangeDamageBonusEvent(0, BuffDelta(node.Get<DamageBonusBuffComponent>().DamageFactorDelta, isRevert)));
}

} // namespace Brevane::Logic
