#include "skills/kinds/remove_main_target_skill_system.h"

#include "ecs/ecs.h"
#include "skills/kinds/change_main_target_skill_system.h"
#include "skills/kinds/main_target_events.h"

namespace Brevane {

void RemoveMainTargetSkillSystem::ChangeMainTarget(ApplySkillEvent&, SkillNode&) {
    ChangeMainTargetSkillSystem::RemoveMarkFromHolder();
    // Sent whether or not some unit held the mark: it only hides a hidden marker.
    if (const OstrumEcs::EntityPtr& stub = OstrumEcs::Ecs::STUB()) stub->SendEvent(RemoveMainTargetEvent{});
}

} // namespace Brevane
