#include "buffs/catalogue/skill_cooldown_buff_logic_system.h"

#include "battle/number_utils.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/skill_modifier_buffs.h"
#include "skills/cooldown_components.h"

namespace Brevane {

void SkillCooldownBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuff& node) { Change(node, false); }

void SkillCooldownBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuff& node) { Change(node, true); }

void SkillCooldownBuffLogicSystem::Change(AppliedBuff& node, bool isRevert) {
    auto* stat = BuffOwnerUtils::StatOf<CooldownComponent>(BuffOwnerUtils::GroupOwnerOf(node));
    if (!stat) return;
    stat->Time = stat->Time + BuffDelta(node.Get<SkillCooldownBuffComponent>().CooldownDelta, isRevert);
}

} // namespace Brevane
