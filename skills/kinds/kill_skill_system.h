#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// Marks the target dead; its health stays as it was. What follows a death reacts to the mark.
class KillSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::KillSkillSystem_SkillNode;

    void UseSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<KillSkillSystem>& b) { b.On<&KillSkillSystem::UseSkill>(0); }
};

} // namespace Brevane
