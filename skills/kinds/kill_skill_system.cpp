/*
 * Puts a DeadComponent on the event's target; a null or already marked target is left alone.
 */
#include "skills/kinds/kill_skill_system.h"

#include <memory>

#include "battle/unit_state_markers.h"

namespace Brevane {

void KillSkillSystem::UseSkill(ApplySkillEvent& e, SkillNode&) {
    if (e.Target) e.Target->AddComponentIfAbsent(OstrumEcs::NewComponent<DeadComponent>());
}

} // namespace Brevane
