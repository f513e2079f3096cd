#pragma once
#include "ecs/system.h"
#include "registry/nodes/necro.h"
#include "skills/skill_events.h"

namespace Brevane {

// One tick of a Necro heal over time: the base heal of the tick skill's factor, told to the
// caster's outgoing and the target's incoming affection buffs, rolled on the caster's own critical
// chance and dealt to the target.
class NecroHotTickSkillSystem : public OstrumEcs::EcsSystem {
public:
    using HotTickSkillNode = Nodes::NecroHotTickSkillSystem_HotTickSkillNode;

    void UseSimpleDamageSkill(ApplySkillEvent& e, HotTickSkillNode& node);

    static void Bind(OstrumEcs::Binder<NecroHotTickSkillSystem>& b) {
        b.On<&NecroHotTickSkillSystem::UseSimpleDamageSkill>(0);
    }
};

} // namespace Brevane
