#include "buffs/catalogue/on_apply_cooldown_decreasing_buff_logic_system.h"

#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/owner_stat_marker_buffs.h"
#include "skills/cooldown_components.h"
#include <memory>

namespace Brevane {

void OnApplyCooldownDecreasingBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuff& node) { Change(node, false); }

void OnApplyCooldownDecreasingBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuff& node) { Change(node, true); }

void OnApplyCooldownDecreasingBuffLogicSystem::Change(AppliedBuff& node, bool isRevert) {
    auto owner = BuffOwnerUtils::GroupOwnerOf(node);
    if (!owner) return;
    const OnApplyCooldownDecreasingComponent& cuts = node.Get<OnApplyCooldownDecreasingComponent>();
    auto* held = owner->Get<OnApplyCooldownDecreasingComponent>();
    if (!held) {
        if (!isRevert) owner->AddComponent(std::static_pointer_cast<OnApplyCooldownDecreasingComponent>(cuts.Clone()));
        return;
    }
    for (const auto& [path, seconds] : cuts.CooldownDecreasing) {
        auto entry = held->CooldownDecreasing.find(path);
        if (entry != held->CooldownDecreasing.end())
            entry->second += BuffDelta(seconds, isRevert);
        else if (!isRevert)
            held->CooldownDecreasing.emplace(path, seconds);
    }
}

} // namespace Brevane
