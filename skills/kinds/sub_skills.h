#pragma once
#include <optional>
#include <string>

#include "ecs/entity.h"
#include "skills/skill_events.h"
#include "skills/targeting/cached_or_temporary_entity.h"

namespace Brevane {

// What the skills that act through other skills share: fetching a sub-skill by path for one use
// and handing it the application. A sub-skill is applied directly, past the skill-use gate.
namespace SubSkills {

// The sub-skill of the path: the cache's entity for a cachable record, else a new one that goes
// on a later frame once `lease` is reset or destroyed. False, with an error naming the
// composite skill, when the path names no record; the sub-skill is then skipped.
bool Lease(std::optional<CachedOrTemporaryEntity>& lease, const std::string& path,
           const OstrumEcs::EntityPtr& composite);

// The sub-skill's chain becomes the composite's chain followed by the composite, then the
// sub-skill is sent `e`. A sub-skill without a chain of its own is a broken record: logged,
// nothing applied.
void Apply(const OstrumEcs::EntityPtr& composite, const OstrumEcs::EntityPtr& subSkill, ApplySkillEvent& e);

// Whether the sub-skill's own target check lets the caster aim it at the target. A composite
// applied at the end of its own cast finds its caster still marked as casting it (the caster hears
// of the end after the skill): that mark does not refuse the sub-skill.
bool IsAvailable(const OstrumEcs::EntityPtr& subSkill, const OstrumEcs::EntityPtr& caster,
                 const OstrumEcs::EntityPtr& target, const OstrumEcs::EntityPtr& composite);

} // namespace SubSkills
} // namespace Brevane
