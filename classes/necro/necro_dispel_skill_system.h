#pragma once
#include "ecs/system.h"
#include "presentation/description_events.h"
#include "registry/nodes/necro.h"
#include "skills/skill_events.h"

namespace Brevane {

// The Necro dispel. Its effect is the skill's generic dispel data; this system describes it: the
// dispel power, the shield it leaves and how long that shield lasts.
class NecroDispelSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::NecroDispelSkillSystem_SkillNode;
    using DebuffNode = Nodes::NecroDispelSkillSystem_DebuffNode;

    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    // Adds nothing to the generic dispel.
    void ApplySkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<NecroDispelSkillSystem>& b) {
        b.On<&NecroDispelSkillSystem::GetDescription>(0);
        // After the generic dispel of the same skill use.
        b.On<&NecroDispelSkillSystem::ApplySkill>(5);
    }
};

} // namespace Brevane
