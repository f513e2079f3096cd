#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"
#include "presentation/description_events.h"

namespace Brevane {

// Every active non-boss unit, the caster among them, the skill's fixed record scaled by the
// caster's bonus factor; each target gets its own copy.
class SimpleAoeDamageSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SimpleAoeDamageSkillNode = Nodes::SimpleAoeDamageSkillSystem_SimpleAoeDamageSkillNode;

    void GetDescription(GetDescriptionEvent& e, SimpleAoeDamageSkillNode& node);
    void UseSimpleAoeDamageSkill(ApplySkillEvent& e, SimpleAoeDamageSkillNode& node);

    static void Bind(OstrumEcs::Binder<SimpleAoeDamageSkillSystem>& b) {
        b.On<&SimpleAoeDamageSkillSystem::GetDescription>(-10);
        b.On<&SimpleAoeDamageSkillSystem::UseSimpleAoeDamageSkill>(0);
    }
};

} // namespace Brevane
