/*
 * Shifts the cast duration of the skill owning the buff group. Both handlers meet in Change and
 * differ only in the isRevert flag.
 */
#include "buffs/catalogue/skill_cast_time_buff_logic_system.h"

#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/skill_modifier_buffs.h"
#include "skills/cast_components.h"

namespace Brevane {

void SkillCastTimeBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuff& node) { Change(node, false); }

void SkillCastTimeBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuff& node) { Change(node, true); }

void SkillCastTimeBuffLogicSystem::Change(AppliedBuff& node, bool isRevert) {
    // CastTimeDelta is read afresh on both passes, so editing it while the buff is applied would
    // leave a remainder in the stat.
    BuffOwnerUtils::AddToStat(BuffOwnerUtils::GroupOwnerOf(node), &CastComponent::CastDuration,
                              BuffDelta(node.Get<SkillCastTimeBuffComponent>().CastTimeDelta, isRevert));
}

} // namespace Brevane
