/*
 * Sends the first unit of the buff's node a party damage change: the levelled value when the buff
 * is added, its opposite when it ends.
 */
#include "buffs/catalogue/party_damage_stat_buff_logic_system.h"

#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/progression_stat_buffs.h"
#include "meta/level_utils.h"
#include "meta/stat_events.h"

namespace Brevane::Logic {

void PartyDamageStatBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedPartyDamageStatBuffNode& node) {
    Change(node, false);
}

void PartyDamageStatBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedPartyDamageStatBuffNode& node) {
    Change(node, true);
}

void PartyDamageStatBuffLogicSystem::Change(AppliedPartyDamageStatBuffNode& node, bool isRevert) {
    const auto owner = BuffOwnerUtils::FirstUnitOf(node);
    if (!owner) return;
    // Nothing is remembered from the apply: a revert reads the value again, so it cancels exactly
    // only while the buff's list and level stay as they were.
    const float value = LevelUtils::GetLeveledValue(node.Get<PartyDamageStatBuffComponent>().StatDelta,
                                                    node.Get<LevelComponent>().Level);
    owner->SendEvent(ChangePartyDamageStatEvent(BuffDelta(value, isRevert)));
}

} // namespace Brevane::Logic
