/*
 * Works out a buff's power value from its level and sends it as a stat change to the first unit
 * found for the buff, at the start and at the end.
 */
#include "buffs/catalogue/hero_power_stat_buff_logic_system.h"

#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/progression_stat_buffs.h"
#include "meta/level_utils.h"
#include "meta/stat_events.h"

namespace Brevane::Logic {

void HeroPowerStatBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedHeroPowerStatBuffNode& node) {
    Change(node, false);
}

void HeroPowerStatBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedHeroPowerStatBuffNode& node) {
    Change(node, true);
}

void HeroPowerStatBuffLogicSystem::Change(AppliedHeroPowerStatBuffNode& node, bool isRevert) {
    const auto owner = BuffOwnerUtils::FirstUnitOf(node);
    if (!owner) return;
    // Computed again at the end, so StatDelta and Level must not change in between if the end is
    // to work with the same value.
    const int32_t value = LevelUtils::GetLeveledValue(node.Get<HeroPowerStatBuffComponent>().StatDelta,
                                                      node.Get<LevelComponent>().Level);
    owner->SendEvent(ChangeHeroPowerStatEvent(BuffDelta(value, isRevert)));
}

} // namespace Brevane::Logic
