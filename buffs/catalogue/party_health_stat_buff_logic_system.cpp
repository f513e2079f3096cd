/*
 * Changes the party health stat of the first unit found for the buff, by the value at the buff's
 * level. Adding and ending share one path and differ only in sign.
 */
#include "buffs/catalogue/party_health_stat_buff_logic_system.h"

#include "battle/source_component.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/progression_stat_buffs.h"
#include "meta/level_utils.h"
#include "meta/stat_events.h"

namespace Brevane::Logic {

void PartyHealthStatBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedHealthStatBuffNode& node) {
    Change(node, false);
}

void PartyHealthStatBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedHealthStatBuffNode& node) {
    Change(node, true);
}

void PartyHealthStatBuffLogicSystem::Change(AppliedHealthStatBuffNode& node, bool isRevert) {
    const auto owner = BuffOwnerUtils::FirstUnitOf(node);
    if (!owner) return;
    const int32_t value = LevelUtils::GetLeveledValue(node.Get<PartyHealthStatBuffComponent>().StatDelta,
                                                      node.Get<LevelComponent>().Level);
    // The event carries the buff's source chain beside the amount, on revert as well. A value of
    // 50 goes out as 50 and comes back as -50.
    owner->SendEvent(
        ChangePartyHealthStatEvent(node.Get<SourceComponent>().Sources, BuffDelta(value, isRevert)));
}

} // namespace Brevane::Logic
