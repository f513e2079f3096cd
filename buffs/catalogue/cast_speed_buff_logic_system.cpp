/*
 * Adds the buff's configured delta to a unit's cast duration factor when the buff is added and the
 * negated delta when it ends, both through Change.
 */
#include "buffs/catalogue/cast_speed_buff_logic_system.h"

#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/stat_buffs.h"
#include "skills/unit_skill_components.h"

namespace Brevane {

void CastSpeedBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuff& node) { Change(node, false); }

void CastSpeedBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuff& node) { Change(node, true); }

void CastSpeedBuffLogicSystem::Change(AppliedBuff& node, bool isRevert) {
    // A CastFactorDelta of -0.2 takes a factor of 1 to 0.8, and the end adds 0.2 back.
    BuffOwnerUtils::AddToStat(BuffOwnerUtils::FirstUnitOf(node), &CastSpeedComponent::CastDurationFactor,
                              BuffDelta(node.Get<CastSpeedBuffComponent>().CastFactorDelta, isRevert));
}

} // namespace Brevane
