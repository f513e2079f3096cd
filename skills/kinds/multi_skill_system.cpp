/*
 * Runs a composite skill by leasing each listed sub-skill in turn and applying it with a fresh
 * event. A path that cannot be leased, a missing target or a failed availability check skips that
 * entry alone, so later entries still get their turn.
 */
#include "skills/kinds/multi_skill_system.h"

#include <optional>
#include <string>
#include <vector>

#include "battle/unit_kind_markers.h"
#include "platform/log.h"
#include "skills/kinds/composite_skill_components.h"
#include "skills/kinds/damage_road.h"
#include "skills/kinds/sub_skills.h"
#include "skills/targeting/ai_target_component.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void MultiSkillSystem::UseSkill(ApplySkillEvent& e, MultiSkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    // The gate put the caster into the chain; the event's caster is not read.
    const EntityPtr caster = DamageRoad::FirstUnitOf(node.Get<SourceComponent>().Sources);
    if (!caster) {
        Platform::Log::Error("Multi skill " + DamageRoad::NameOf(skill) + " has no unit in its sources: nothing is applied");
        return;
    }
    const bool isPartyCaster = caster->Has<PartyMemberComponent>();
    // Sub-skills may change the composite; walk its list as it stood.
    const std::vector<std::string> paths = node.Get<MultiSkillComponent>().SkillsToUse;
    // One slot serves the whole loop, so subSkill is used only within its own iteration, before
    // the next Lease call reuses the slot.
    std::optional<CachedOrTemporaryEntity> lease;
    for (const std::string& path : paths) {
        if (!SubSkills::Lease(lease, path, skill)) continue;
        const EntityPtr subSkill = lease->Get();
        EntityPtr target = e.Target;
        // A sub-skill with its own targeting never falls back to e.Target: when its query yields
        // null, the check below skips it.
        if (subSkill->Has<AITargetComponent>()) {
            GetTargetByAIEvent query(isPartyCaster, caster);
            subSkill->SendEvent(query);
            target = query.FirstResult();
        }
        if (!target || !SubSkills::IsAvailable(subSkill, caster, target, skill)) continue;
        ApplySkillEvent apply(caster, target);
        SubSkills::Apply(skill, subSkill, apply);
    }
}

} // namespace Brevane
