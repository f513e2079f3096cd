/*
 * Turns a buff's join and its end into a ChangeArmorEvent on the owner. Both handlers share Change
 * and differ only in the revert flag.
 */
#include "buffs/catalogue/armor_buff_logic_system.h"

#include "battle/source_component.h"
#include "battle/vitals_events.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/stat_buffs.h"

namespace Brevane::Logic {

void ArmorBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedArmorBuffNode& node) { Change(node, false); }

void ArmorBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedArmorBuffNode& node) { Change(node, true); }

void ArmorBuffLogicSystem::Change(AppliedArmorBuffNode& node, bool isRevert) {
    auto owner = BuffOwnerUtils::FirstUnitOf(node);
    if (!owner) return;
    // The percentage is read again at the end, so it must not change while the buff is active.
    owner->SendEvent(ChangeArmorEvent(node.Get<SourceComponent>().Sources,
                                      BuffDelta(node.Get<ArmorBuffComponent>().ArmorBonusPercent, isRevert)));
}

} // namespace Brevane::Logic
