/*
 * Both handlers lead into Change, so the end of a buff works on the same DispelPower field of the
 * group's owner as its start, and only the isRevert flag handed to BuffDelta tells the two apart.
 */
#include "buffs/catalogue/dispel_power_buff_logic_system.h"

#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/skill_modifier_buffs.h"
#include "skills/kinds/dispel_mana_skill_components.h"

namespace Brevane {

void DispelPowerBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuff& node) { Change(node, false); }

void DispelPowerBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuff& node) { Change(node, true); }

void DispelPowerBuffLogicSystem::Change(AppliedBuff& node, bool isRevert) {
    BuffOwnerUtils::AddToStat(BuffOwnerUtils::GroupOwnerOf(node), &DispelSkillComponent::DispelPower,
                              BuffDelta(node.Get<DispelPowerBuffComponent>().DispelPowerDelta, isRevert));
}

} // namespace Brevane
