#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// A skill that moves the unit it is applied on to the stage it names.
class ChangeStageSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::ChangeStageSkillSystem_SkillNode;

    void UseSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<ChangeStageSkillSystem>& b) { b.On<&ChangeStageSkillSystem::UseSkill>(0); }
};

} // namespace Brevane
