#pragma once
#include "ecs/system.h"
#include "registry/nodes/priest.h"
#include "skills/skill_events.h"

namespace Brevane {

// Heal and heal weakest: one random amount for the target and a second for the living party
// member, other than the target, with the least health. No critical roll.
class PriestHealAndHealWeakestSkillLogicSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::PriestHealAndHealWeakestSkillLogicSystem_SkillNode;

    void ApplySkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<PriestHealAndHealWeakestSkillLogicSystem>& b) {
        b.On<&PriestHealAndHealWeakestSkillLogicSystem::ApplySkill>(0);
    }
};

} // namespace Brevane
