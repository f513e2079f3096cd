#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// Applies each listed sub-skill in order, on the composite's target or on the first target the
// sub-skill chooses itself; each sees what the ones before it did.
class MultiSkillSystem : public OstrumEcs::EcsSystem {
public:
    using MultiSkillNode = Nodes::MultiSkillSystem_MultiSkillNode;

    void UseSkill(ApplySkillEvent& e, MultiSkillNode& node);

    static void Bind(OstrumEcs::Binder<MultiSkillSystem>& b) { b.On<&MultiSkillSystem::UseSkill>(0); }
};

} // namespace Brevane
