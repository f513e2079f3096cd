#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// A skill that moves the unit it is applied on to the stage it names; the rotation-change flavour
// also needs its level, source and description.
class ChangeAIRotationSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::ChangeAIRotationSkillSystem_SkillNode;

    void UseSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<ChangeAIRotationSkillSystem>& b) { b.On<&ChangeAIRotationSkillSystem::UseSkill>(0); }
};

} // namespace Brevane
