/*
 * Answers a skill about to take effect by having the first unit among the buff's own sources use
 * the counter skill. The target of the triggering skill carries a marker during that use, and a
 * CounterUseGuard stops the buff from setting itself off again.
 */
#include "buffs/catalogue/counter_spell_buff_system.h"

#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/counter_buffs.h"
#include "buffs/catalogue/counter_use_guard.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"
#include "skills/targeting/target_filters.h"

namespace Brevane {

void CounterSpellBuffSystem::AffectBuff(AffectApplySkillEvent& e, AppliedBuffNode& node) {
    auto buff = node.EntityPtr();
    if (!e.Skill || e.Skill->Has<SubSkillComponent>() || CounterUseGuard::IsInUse(buff->Id())) return;
    auto caster = BuffOwnerUtils::FirstUnitIn(node.Get<SourceComponent>().Sources);
    if (!caster) return;
    // A copy, so SkillToUse stays valid if the counter skill's use changes or ends the buff.
    const CounterSpellBuffComponent counter = node.Get<CounterSpellBuffComponent>();
    auto owner = BuffOwnerUtils::GroupOwnerOf(node);
    auto target = e.Target; // kept: the counter skill's handlers may rewrite the event's fields

    // The unit that set the counter off is marked while the counter skill chooses its targets.
    if (target && !e.Skill->Has<CustomAoeComponent>() && !target->Has<CounterUnitTriggerMarkerComponent>())
        target->Add<CounterUnitTriggerMarkerComponent>();
    {
        CounterUseGuard guard(buff->Id());
        if (counter.IsCasterTarget) {
            // The owner is the target here, so without one nothing is used; the other branch needs
            // no owner.
            if (owner) OstrumEcs::SkillsUtils::UseSkill(caster, owner, buff, counter.SkillToUse);
        } else {
            OstrumEcs::SkillsUtils::UseSkillWithAITarget(caster, buff, counter.SkillToUse);
        }
    }
    // Checked again because the counter skill's handlers may already have taken the marker off.
    if (target && target->Has<CounterUnitTriggerMarkerComponent>())
        target->Remove<CounterUnitTriggerMarkerComponent>();
}

} // namespace Brevane
