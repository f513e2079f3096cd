/*
 * Remembers the config path of the last skill that counted and uses the counter skill when the
 * same path comes again. For A, B, B the second B sets it off. Sub-skills are ignored and do not
 * break a run.
 */
#include "buffs/catalogue/repeat_counter_buff_logic.h"

#include "battle/source_component.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/counter_buffs.h"
#include "buffs/catalogue/counter_use_guard.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"

namespace Brevane {

void RepeatCounterBuffLogic::AffectSkill(AffectApplySkillEvent& e, BuffNode& node) {
    auto buff = node.EntityPtr();
    if (!e.Skill || e.Skill->Has<SubSkillComponent>() || CounterUseGuard::IsInUse(buff->Id())) return;
    // A skill made without a record cannot be told apart from another one: it does not count.
    if (!e.Skill->ConfigPath) return;
    auto& counter = node.Get<RepeatCounterBuffComponent>();
    if (counter.LastUsedSkill != e.Skill->ConfigPath) {
        counter.LastUsedSkill = e.Skill->ConfigPath;
        return;
    }
    auto caster = BuffOwnerUtils::FirstUnitIn(node.Get<SourceComponent>().Sources);
    if (!caster) return;
    const std::string skillToUse = counter.SkillToUse;
    auto target = e.Target;
    {
        // While the guard lives, the check at the top turns away skills that the counter skill
        // itself brings about.
        CounterUseGuard guard(buff->Id());
        OstrumEcs::SkillsUtils::UseSkillWithAITargetIfNeed(caster, target, buff, skillToUse);
    }
    // The component is fetched again because the use may have removed it. Clearing the path makes
    // four equal uses fire twice, not three times.
    if (auto* still = buff->Get<RepeatCounterBuffComponent>()) still->LastUsedSkill.reset();
}

} // namespace Brevane
