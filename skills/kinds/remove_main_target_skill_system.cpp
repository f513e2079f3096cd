#include "skills/kinds/remove_main_target_skill_system.h"

#include "skills/kinds/change_main_target_skill_system.h"

namespace Brevane {

void RemoveMainTargetSkillSystem::ChangeMainTarget(ApplySkillEvent&, SkillNode&) {
    ChangeMainTargetSkillSystem::RemoveMarkFromHolder();
    // Sent whether or not some unit held the mark: it only hides a hidden marker.
    ChangeMainTargetSkillSystem::TellMarkRemoved();
}

} // namespace Brevane
