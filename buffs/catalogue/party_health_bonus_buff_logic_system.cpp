/*
 * Turns the start and end of the buff into one signed bonus event for the group's owner; without
 * an owner nothing is sent.
 */
#include "buffs/catalogue/party_health_bonus_buff_logic_system.h"

#include "battle/vitals_events.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/stat_buffs.h"

namespace Brevane {

void PartyHealthBonusBuffLogicSystem::ChangeStat(AddBuffEvent&, StatBuffNode& node) { Change(node, false); }

void PartyHealthBonusBuffLogicSystem::RevertStat(EndBuffEvent&, StatBuffNode& node) { Change(node, true); }

void PartyHealthBonusBuffLogicSystem::Change(StatBuffNode& node, bool isRevert) {
    auto owner = BuffOwnerUtils::GroupOwnerOf(node);
    if (!owner) return;
    const PartyHealthBonusBuffComponent& buff = node.Get<PartyHealthBonusBuffComponent>();
    // Factor and fixed bonus travel in one event, both with the same sign. The fixed part gets its
    // sign first and becomes a float after.
    owner->SendEvent(ChangePartyHealthBonusEvent(BuffDelta(buff.Factor, isRevert),
                                                 static_cast<float>(BuffDelta(buff.FixedBonus, isRevert))));
}

} // namespace Brevane
