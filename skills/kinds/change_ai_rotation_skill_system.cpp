/*
 * Passes the skill's configured Stage to the target as an ActivateUnitStageEvent; without a target
 * nothing happens.
 */
#include "skills/kinds/change_ai_rotation_skill_system.h"

#include "skills/kinds/stage_skill_components.h"

namespace Brevane {

void ChangeAIRotationSkillSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    if (e.Target) e.Target->SendEvent(ActivateUnitStageEvent(node.Get<ChangeAIRotationSkillComponent>().Stage));
}

} // namespace Brevane
