#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"
#include "presentation/description_events.h"

namespace Brevane {

// One target: each entry of the levelled record is a percentage of the target's maximum or
// current health, scaled by the caster's bonus factor plus the finishing bonus and by the stack
// factor of the named buff on the target.
class PercentDamageSkillLevelSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::PercentDamageSkillLevelSystem_SkillNode;

    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    void ApplySkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<PercentDamageSkillLevelSystem>& b) {
        b.On<&PercentDamageSkillLevelSystem::GetDescription>(0);
        b.On<&PercentDamageSkillLevelSystem::ApplySkill>(0);
    }
};

} // namespace Brevane
