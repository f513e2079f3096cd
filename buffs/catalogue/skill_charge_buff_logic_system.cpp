/*
 * Turns the start and the end of a charge buff into one ChargesChangeEvent each, sent to the skill
 * owning the group, instead of writing the counts directly.
 */
#include "buffs/catalogue/skill_charge_buff_logic_system.h"

#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/skill_modifier_buffs.h"
#include "skills/skill_events.h"

namespace Brevane {

void SkillChargeBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuff& node) { Change(node, false); }

void SkillChargeBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuff& node) { Change(node, true); }

void SkillChargeBuffLogicSystem::Change(AppliedBuff& node, bool isRevert) {
    auto owner = BuffOwnerUtils::GroupOwnerOf(node);
    if (!owner) return;
    const SkillChargeBuffComponent& buff = node.Get<SkillChargeBuffComponent>();
    // The initial delta goes first and the maximum last, the reverse of the component's field
    // order.
    owner->SendEvent(ChargesChangeEvent(BuffDelta(buff.InitialChargesDelta, isRevert), 0,
                                        BuffDelta(buff.MaxChargesDelta, isRevert)));
}

} // namespace Brevane
