#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// Sets the target's health to a fixed value or to a share of its maximum, through the health
// system (which clamps, kills at 0 and reports overheal); refuses targets without health.
class SetHealthLogicSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::SetHealthLogicSystem_SkillNode;

    void UseSkill(ApplySkillEvent& e, SkillNode& node);
    void CheckTargetAvailable(CheckTargetAvailableEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<SetHealthLogicSystem>& b) {
        b.On<&SetHealthLogicSystem::UseSkill>(0);
        b.On<&SetHealthLogicSystem::CheckTargetAvailable>(0);
    }
};

} // namespace Brevane
