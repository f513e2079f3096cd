/*
 * Adds the buff's seconds to the cuts held by the entity owning the buff group, and takes them
 * back when the buff ends. Both handlers go through Change, which differs only by its flag.
 */
#include "buffs/catalogue/on_apply_cooldown_decreasing_buff_logic_system.h"

#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/owner_stat_marker_buffs.h"
#include "skills/cooldown_components.h"

namespace Brevane {

void OnApplyCooldownDecreasingBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuff& node) { Change(node, false); }

void OnApplyCooldownDecreasingBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuff& node) { Change(node, true); }

void OnApplyCooldownDecreasingBuffLogicSystem::Change(AppliedBuff& node, bool isRevert) {
    const OnApplyCooldownDecreasingComponent& cuts = node.Get<OnApplyCooldownDecreasingComponent>();
    auto* held = BuffOwnerUtils::HeldOrCopyOf(BuffOwnerUtils::GroupOwnerOf(node), cuts, isRevert);
    if (!held) return;
    for (const auto& [path, seconds] : cuts.CooldownDecreasing) {
        // With 2 held for a path and 1.5 in the buff, applying gives 3.5 and reverting gives 2
        // again. A path not held is created only on apply.
        auto entry = held->CooldownDecreasing.find(path);
        if (entry != held->CooldownDecreasing.end())
            entry->second += BuffDelta(seconds, isRevert);
        else if (!isRevert)
            held->CooldownDecreasing.emplace(path, seconds);
    }
}

} // namespace Brevane
