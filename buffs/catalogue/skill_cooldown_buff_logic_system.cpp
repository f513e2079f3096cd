/*
 * Shifts the cooldown time of the skill owning the buff group. Start and end share Change, so both
 * touch the same field.
 */
#include "buffs/catalogue/skill_cooldown_buff_logic_system.h"

#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/skill_modifier_buffs.h"
#include "skills/cooldown_components.h"

namespace Brevane {

void SkillCooldownBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuff& node) { Change(node, false); }

void SkillCooldownBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuff& node) { Change(node, true); }

void SkillCooldownBuffLogicSystem::Change(AppliedBuff& node, bool isRevert) {
    // The delta comes from the buff each time, so it must stay unchanged between the two events
    // for the cooldown to return.
    BuffOwnerUtils::AddToStat(BuffOwnerUtils::GroupOwnerOf(node), &CooldownComponent::Time,
                              BuffDelta(node.Get<SkillCooldownBuffComponent>().CooldownDelta, isRevert));
}

} // namespace Brevane
