/*
 * Adds the buff's delta to the cooldown factor of the group's owner on the apply and takes it away
 * on the end, both through Change.
 */
#include "buffs/catalogue/cooldown_speed_buff_logic_system.h"

#include <memory>

#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/stat_buffs.h"
#include "skills/cooldown_components.h"

namespace Brevane {

void CooldownSpeedBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuff& node) { Change(node, false); }

void CooldownSpeedBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuff& node) { Change(node, true); }

void CooldownSpeedBuffLogicSystem::Change(AppliedBuff& node, bool isRevert) {
    auto owner = BuffOwnerUtils::GroupOwnerOf(node);
    if (!owner) return;
    auto* speed = owner->Get<CooldownSpeedComponent>();
    if (!speed) {
        // An end must not create the component: with a delta of 0.2 it would leave a factor of 0.8
        // behind.
        if (isRevert) return;
        auto neutral = OstrumEcs::NewComponent<CooldownSpeedComponent>();
        // Deltas are added, so -0.25 on this start gives 0.75.
        neutral->Factor = 1.0f;
        speed = owner->AddComponent(neutral).get();
    }
    speed->Factor += BuffDelta(node.Get<CooldownSpeedBuffComponent>().FactorDelta, isRevert);
}

} // namespace Brevane
