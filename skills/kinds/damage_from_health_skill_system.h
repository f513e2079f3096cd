#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"
#include "presentation/description_events.h"

namespace Brevane {

// One target, one entry worth a fraction of its current or missing health, then the levelled
// kind's second half (bonus factor plus finishing bonus, stack factor, buffs, deal).
class DamageFromHealthSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::DamageFromHealthSkillSystem_SkillNode;

    // Answers nothing: later handlers describe the skill.
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    void ApplySkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<DamageFromHealthSkillSystem>& b) {
        b.On<&DamageFromHealthSkillSystem::GetDescription>(0);
        b.On<&DamageFromHealthSkillSystem::ApplySkill>(0);
    }
};

} // namespace Brevane
