#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// Applies the sub-skill drawn at the previous application (the first entry on the first one),
// then draws the next and shows its icon on the composite.
class RandomSkillLogicSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::RandomSkillLogicSystem_SkillNode;

    void ApplySkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<RandomSkillLogicSystem>& b) { b.On<&RandomSkillLogicSystem::ApplySkill>(0); }
};

} // namespace Brevane
