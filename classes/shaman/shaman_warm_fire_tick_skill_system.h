#pragma once
#include "ecs/system.h"
#include "registry/nodes/shaman.h"
#include "skills/skill_events.h"

namespace Brevane {

// One heal of the heat: the Shaman heal base of the tick skill's factor, told to the affection
// buffs, then a critical roll of the caster alone (the tick skill's own crit is not used).
class ShamanWarmFireTickSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::ShamanWarmFireTickSkillSystem_SkillNode;

    void UseSimpleDamageSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<ShamanWarmFireTickSkillSystem>& b) {
        b.On<&ShamanWarmFireTickSkillSystem::UseSimpleDamageSkill>(0);
    }
};

} // namespace Brevane
