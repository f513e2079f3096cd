#pragma once
#include "ecs/system.h"
#include "presentation/description_events.h"
#include "registry/nodes/necro.h"
#include "skills/skill_events.h"

namespace Brevane {

// The Necro curse: whatever it was cast on, its buff lands on the boss, and with the stun-curse
// perk the perk's stun follows it there.
class NecroCurseSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::NecroCurseSkillSystem_SkillNode;

    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    void ApplySkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<NecroCurseSkillSystem>& b) {
        b.On<&NecroCurseSkillSystem::GetDescription>(0);
        // After the generic handlers of the same skill use.
        b.On<&NecroCurseSkillSystem::ApplySkill>(5);
    }
};

} // namespace Brevane
