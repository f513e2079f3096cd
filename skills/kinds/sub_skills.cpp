/*
 * Lets a composite skill fetch, test and fire other skills. The composite leases the entity, may
 * ask whether it can be aimed at a target, and then applies it with an event the composite passes
 * in, so the sub-skill sees that event's caster and target. The lease must outlive the
 * application, since resetting it gives up a temporary entity.
 */
#include "skills/kinds/sub_skills.h"

#include <exception>

#include "battle/source_component.h"
#include "battle/source_utils.h"
#include "platform/log.h"
#include "skills/cast_components.h"
#include "skills/kinds/damage_road.h"

namespace Brevane::SubSkills {

using OstrumEcs::EntityPtr;

bool Lease(std::optional<CachedOrTemporaryEntity>& lease, const std::string& path, const EntityPtr& composite) {
    // Dropped before the new path is tried, so a failed load leaves no lease instead of the
    // previous sub-skill.
    lease.reset();
    try {
        lease.emplace(path, CachedOrTemporaryEntity::Removal::Later);
    } catch (const std::exception& error) {
        Platform::Log::Error("Skill " + DamageRoad::NameOf(composite) + ": no sub-skill \"" + path +
                             "\": " + error.what() + "; it is skipped");
        return false;
    }
    return lease->Get() != nullptr;
}

void Apply(const EntityPtr& composite, const EntityPtr& subSkill, ApplySkillEvent& e) {
    if (!subSkill->Has<SourceComponent>()) {
        Platform::Log::Error("Skill " + DamageRoad::NameOf(composite) + ": its sub-skill " +
                             DamageRoad::NameOf(subSkill) + " holds no SourceComponent; it is skipped");
        return;
    }
    // Set before the send, because a sub-skill's handlers read its chain while the event runs, as
    // the summon and well skills do.
    SourceUtils::SetSourceToChild(composite, subSkill);
    subSkill->SendEvent(e);
}

namespace {

bool IsEndingCastOf(const EntityPtr& caster, const EntityPtr& composite) {
    const auto* marker = caster ? caster->Get<CastingCasterComponent>() : nullptr;
    return marker && marker->CastingEntity == composite && !composite->Has<CastingComponent>();
}

} // namespace

bool IsAvailable(const EntityPtr& subSkill, const EntityPtr& caster, const EntityPtr& target,
                 const EntityPtr& composite) {
    CheckTargetAvailableEvent check(caster, target);
    subSkill->SendEvent(check);
    if (check.IsAvailable || check.TargetRestrictionType != TargetRestrictionTypes::CANT_CAST_WHILE_CAST ||
        !IsEndingCastOf(caster, composite))
        return check.IsAvailable;
    // The cast that ended was not broken, so its caster is alive; sub-skills cost nothing. What the
    // check asks of the caster beyond that does not apply: ask for the target alone.
    CheckTargetAvailableEvent targetOnly(nullptr, target);
    // Without a caster the mana test is skipped too, but a sub-skill that is itself being cast, or
    // cooling down without charges, is still refused.
    subSkill->SendEvent(targetOnly);
    return targetOnly.IsAvailable;
}

} // namespace Brevane::SubSkills
