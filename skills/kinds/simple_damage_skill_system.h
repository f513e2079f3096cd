#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"
#include "presentation/description_events.h"

namespace Brevane {

// One target, the skill's fixed record scaled by the caster's bonus factor.
class SimpleDamageSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SimpleDamageSkillNode = Nodes::SimpleDamageSkillSystem_SimpleDamageSkillNode;

    void GetDescription(GetDescriptionEvent& e, SimpleDamageSkillNode& node);
    void UseSimpleDamageSkill(ApplySkillEvent& e, SimpleDamageSkillNode& node);

    static void Bind(OstrumEcs::Binder<SimpleDamageSkillSystem>& b) {
        b.On<&SimpleDamageSkillSystem::GetDescription>(0);
        b.On<&SimpleDamageSkillSystem::UseSimpleDamageSkill>(0);
    }
};

} // namespace Brevane
