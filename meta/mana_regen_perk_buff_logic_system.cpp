/*
 * Sends the buff's owner one ManaRegenChangeEvent when the buff is added and one with the opposite
 * sign when it ends.
 */
#include "meta/mana_regen_perk_buff_logic_system.h"

#include "battle/battle_events.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "meta/mana_regen_perk_buff_component.h"

namespace Brevane {

void ManaRegenPerkBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedManaRegenPerkBuffNode& node) { Change(node, false); }

void ManaRegenPerkBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedManaRegenPerkBuffNode& node) { Change(node, true); }

void ManaRegenPerkBuffLogicSystem::Change(AppliedManaRegenPerkBuffNode& node, bool isRevert) {
    const auto owner = BuffOwnerUtils::GroupOwnerOf(node);
    if (!owner) return;
    // Read anew at the end, so the two events cancel only if Value stayed unchanged in between.
    const float value = node.Get<ManaRegenPerkBuffComponent>().Value;
    owner->SendEvent(ManaRegenChangeEvent(isRevert ? -value : value));
}

} // namespace Brevane
