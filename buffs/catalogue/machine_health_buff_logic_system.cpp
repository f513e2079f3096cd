/*
 * Works out a buff's machine health value from its level and sends it to the group's owner as a
 * bonus change, by the same path at the start and at the end.
 */
#include "buffs/catalogue/machine_health_buff_logic_system.h"

#include "battle/vitals_events.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/progression_stat_buffs.h"
#include "meta/level_utils.h"

namespace Brevane::Logic {

void MachineHealthBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuffNode& node) {
    Change(node, false);
}

void MachineHealthBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuffNode& node) {
    Change(node, true);
}

void MachineHealthBuffLogicSystem::Change(AppliedBuffNode& node, bool isRevert) {
    const auto owner = BuffOwnerUtils::GroupOwnerOf(node);
    if (!owner) return;
    const int32_t value = LevelUtils::GetLeveledValue(node.Get<MachineHealthBuffComponent>().Delta,
                                                      node.Get<LevelComponent>().Level);
    // The levelled whole number goes in second; the first argument stays 0, so this buff adds
    // nothing through it.
    owner->SendEvent(ChangeMachineHealthBonusEvent(0.0f, BuffDelta(value, isRevert)));
}

} // namespace Brevane::Logic
