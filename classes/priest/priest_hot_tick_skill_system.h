#pragma once
#include "ecs/system.h"
#include "registry/nodes/priest.h"
#include "skills/skill_events.h"

namespace Brevane {

// One tick of the Priest's heal over time: the class heal amount of the tick skill's factor, told
// to the affection buffs, rolled on the caster's own critical chance and dealt to the target.
class PriestHotTickSkillSystem : public OstrumEcs::EcsSystem {
public:
    using HotTickSkillNode = Nodes::PriestHotTickSkillSystem_HotTickSkillNode;

    void UseSimpleDamageSkill(ApplySkillEvent& e, HotTickSkillNode& node);

    static void Bind(OstrumEcs::Binder<PriestHotTickSkillSystem>& b) {
        b.On<&PriestHotTickSkillSystem::UseSimpleDamageSkill>(0);
    }
};

} // namespace Brevane
