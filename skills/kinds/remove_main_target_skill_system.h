/*
 * Binds the skill application event to a handler that reads neither the event nor the node, since
 * the mark is cleared from whichever unit holds it.
 */
#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// A remove-main-target skill clears the boss's main-target mark.
class RemoveMainTargetSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::RemoveMainTargetSkillSystem_SkillNode;

    void ChangeMainTarget(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<RemoveMainTargetSkillSystem>& b) {
        b.On<&RemoveMainTargetSkillSystem::ChangeMainTarget>(0);
    }
};

} // namespace Brevane
