#pragma once
#include "ecs/system.h"
#include "registry/nodes/priest.h"
#include "skills/skill_events.h"
#include "presentation/description_events.h"

namespace Brevane {

// The Priest dispel. The skill's generic dispel data cleanses the target first; this system then
// gives the dispelled unit the buffs of the dispel perks the skill holds.
class PriestDispelSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::PriestDispelSkillSystem_SkillNode;
    using DebuffNode = Nodes::PriestDispelSkillSystem_DebuffNode;

    // The narrative text: the shield the dispel's text describes and the dispel power.
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    void ApplySkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<PriestDispelSkillSystem>& b) {
        b.On<&PriestDispelSkillSystem::GetDescription>(0);
        // After the generic dispel of the same skill use.
        b.On<&PriestDispelSkillSystem::ApplySkill>(5);
    }
};

} // namespace Brevane
