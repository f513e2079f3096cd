/*
 * Checks a hit for the countered damage type, its sources for sub-skills, and that an owner and a
 * caster exist, then uses the counter skill under a CounterUseGuard.
 */
#include "buffs/catalogue/counter_damage_buff_logic_system.h"

#include <algorithm>

#include "battle/unit_kind_markers.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/counter_buffs.h"
#include "buffs/catalogue/counter_use_guard.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"

namespace Brevane::Logic {

void CounterDamageBuffLogicSystem::ApplyBuff(DamageDataAffectEvent& e, AppliedBuffNode& node) {
    auto buff = node.EntityPtr();
    if (!e.DamageData || CounterUseGuard::IsInUse(buff->Id())) return;
    // A copy, so SkillPath stays valid if using the skill changes or ends the buff.
    const CounterDamageBuffComponent counter = node.Get<CounterDamageBuffComponent>();
    const auto& entries = e.DamageData->Damages;
    // One matching entry is enough; a hit without entries also stops here.
    if (std::none_of(entries.begin(), entries.end(),
                     [&](const DamageTypeFloatTuple& d) { return d.DamageType == counter.CounterableDamageType; }))
        return;
    const EntityList sources = e.Sources;
    if (!counter.IsAffectSubskills &&
        std::any_of(sources.begin(), sources.end(), [](const OstrumEcs::EntityPtr& s) { return s && s->Has<SubSkillComponent>(); }))
        return;
    auto owner = BuffOwnerUtils::GroupOwnerOf(node);
    if (!owner) return;
    OstrumEcs::EntityPtr caster = counter.IsCasterTarget ? owner : BuffOwnerUtils::FirstUnitIn(sources);
    if (!caster) return;
    // Lives until the method returns, so a hit that reaches this buff again during the use stops
    // at the IsInUse check.
    CounterUseGuard guard(buff->Id());
    OstrumEcs::SkillsUtils::UseSkillWithAITargetIfNeed(caster, owner, buff, counter.SkillPath);
}

} // namespace Brevane::Logic
