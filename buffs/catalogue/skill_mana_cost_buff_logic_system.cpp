/*
 * Shifts the mana cost of the skill owning the buff group, with one routine serving both the start
 * and the end of the buff.
 */
#include "buffs/catalogue/skill_mana_cost_buff_logic_system.h"

#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/skill_modifier_buffs.h"
#include "skills/skill_components.h"

namespace Brevane {

void SkillManaCostBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuff& node) { Change(node, false); }

void SkillManaCostBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuff& node) { Change(node, true); }

void SkillManaCostBuffLogicSystem::Change(AppliedBuff& node, bool isRevert) {
    // The integer delta is read again at the end, so the cost returns exactly only if the buff
    // still holds the same ManaCostDelta.
    BuffOwnerUtils::AddToStat(BuffOwnerUtils::GroupOwnerOf(node), &ManaCostComponent::ManaCost,
                              BuffDelta(node.Get<SkillManaCostBuffComponent>().ManaCostDelta, isRevert));
}

} // namespace Brevane
