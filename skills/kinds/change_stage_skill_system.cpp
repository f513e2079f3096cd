/*
 * Sends the applied skill's target an ActivateUnitStageEvent with the component's Stage; without a
 * target it does nothing.
 */
#include "skills/kinds/change_stage_skill_system.h"

#include "skills/kinds/stage_skill_components.h"

namespace Brevane {

void ChangeStageSkillSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    if (e.Target) e.Target->SendEvent(ActivateUnitStageEvent(node.Get<ChangeStageSkillComponent>().Stage));
}

} // namespace Brevane
