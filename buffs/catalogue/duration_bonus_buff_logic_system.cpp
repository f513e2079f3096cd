#include "buffs/catalogue/duration_bonus_buff_logic_system.h"

#include "buffs/bonus_duration_component.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/owner_stat_marker_buffs.h"
#include <memory>

namespace Brevane {

void DurationBonusBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuff& node) { Change(node, false); }

void DurationBonusBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuff& node) { Change(node, true); }

void DurationBonusBuffLogicSystem::Change(AppliedBuff& node, bool isRevert) {
    auto owner = BuffOwnerUtils::GroupOwnerOf(node);
    if (!owner) return;
    const BonusDurationComponent& bonus = node.Get<BonusDurationComponent>();
    auto* held = owner->Get<BonusDurationComponent>();
    if (!held) {
        if (!isRevert) owner->AddComponent(std::static_pointer_cast<BonusDurationComponent>(bonus.Clone()));
        return;
    }
    held->DurationDelta += BuffDelta(bonus.DurationDelta, isRevert);
}

} // namespace Brevane
