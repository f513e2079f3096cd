#pragma once
#include "ecs/system.h"
#include "registry/nodes/priest.h"
#include "skills/skill_events.h"

namespace Brevane {

// The mastery area heal: the skill's configured record, scaled by the active hero's mastery, on
// every active unit that is not a boss.
class PriestMasteryAoeHealLogicSystem : public OstrumEcs::EcsSystem {
public:
    using PriestMasteryAoeHealSkillNode = Nodes::PriestMasteryAoeHealLogicSystem_PriestMasteryAoeHealSkillNode;
    using HeroMasteryNode = Nodes::PriestMasteryAoeHealLogicSystem_HeroMasteryNode;
    using ActivePriestNode = Nodes::PriestMasteryAoeHealLogicSystem_ActivePriestNode;

    void UseSkill(ApplySkillEvent& e, PriestMasteryAoeHealSkillNode& node);

    static void Bind(OstrumEcs::Binder<PriestMasteryAoeHealLogicSystem>& b) {
        b.On<&PriestMasteryAoeHealLogicSystem::UseSkill>(0);
    }
};

} // namespace Brevane
