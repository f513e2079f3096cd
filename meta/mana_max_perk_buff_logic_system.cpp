#include "meta/mana_max_perk_buff_logic_system.h"

#include "battle/battle_events.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "meta/perk_components.h"

namespace Brevane {

void ManaMaxPerkBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedManaMaxPerkBuffNode& node) { Change(node, false); }

void ManaMaxPerkBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedManaMaxPerkBuffNode& node) { Change(node, true); }

void ManaMaxPerkBuffLogicSystem::Change(AppliedManaMaxPerkBuffNode& node, bool isRevert) {
    const auto owner = BuffOwnerUtils::GroupOwnerOf(node);
    if (!owner) return;
    const auto& buff = node.Get<ManaMaxPerkBuffComponent>();
    // Through a double first: the negative of the lowest 32-bit value does not fit the integer.
    const double value = static_cast<double>(buff.Value);
    owner->SendEvent(ManaMaxChangeEvent(static_cast<float>(isRevert ? -value : value), buff.IsNeedToChangeDefault));
}

} // namespace Brevane
