/*
 * Sends the owner a change of its auto-attack factor when a buff joins and again, flagged as a
 * revert, when it ends.
 */
#include "buffs/catalogue/auto_attack_buff_logic_system.h"

#include "battle/vitals_events.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/stat_buffs.h"

namespace Brevane {

void AutoAttackBuffLogicSystem::ApplyBuff(AddBuffEvent&, AppliedBuffNode& node) { Change(node, false); }

void AutoAttackBuffLogicSystem::RevertBuff(EndBuffEvent&, AppliedBuffNode& node) { Change(node, true); }

void AutoAttackBuffLogicSystem::Change(AppliedBuffNode& node, bool isRevert) {
    auto owner = BuffOwnerUtils::FirstUnitOf(node);
    if (!owner) return;
    // Only the first amount carries the buff's factor; the second stays 0 in both directions.
    owner->SendEvent(ChangeAutoAttackFactorEvent(BuffDelta(node.Get<AutoAttackBuffComponent>().Factor, isRevert), 0.0f));
}

} // namespace Brevane
