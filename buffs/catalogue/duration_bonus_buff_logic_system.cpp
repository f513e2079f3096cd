/*
 * Adds a buff's duration bonus to the one its group owner holds, with the start and the end
 * sharing one path that differs only in the isRevert flag.
 */
#include "buffs/catalogue/duration_bonus_buff_logic_system.h"

#include "buffs/bonus_duration_component.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/owner_stat_marker_buffs.h"

namespace Brevane {

void DurationBonusBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuff& node) { Change(node, false); }

void DurationBonusBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuff& node) { Change(node, true); }

void DurationBonusBuffLogicSystem::Change(AppliedBuff& node, bool isRevert) {
    const BonusDurationComponent& bonus = node.Get<BonusDurationComponent>();
    // The flag also goes into the lookup, and where that gives null nothing is added.
    if (auto* held = BuffOwnerUtils::HeldOrCopyOf(BuffOwnerUtils::GroupOwnerOf(node), bonus, isRevert))
        held->DurationDelta += BuffDelta(bonus.DurationDelta, isRevert);
}

} // namespace Brevane
