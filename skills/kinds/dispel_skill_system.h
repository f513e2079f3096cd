#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// Strips stacks from the target's dispellable buffs of the other sign; a buff named in the skill's
// list is taken first and alone; power no buff used up may become a shield on an ally.
class DispelSkillSystem : public OstrumEcs::EcsSystem {
public:
    // The party's harmful buffs, counted by the battle statistics.
    using DebuffNode = Nodes::DispelSkillSystem_DebuffNode;
    using DispelSkillNode = Nodes::DispelSkillSystem_DispelSkillNode;

    void DispelDebuff(ApplySkillEvent& e, DispelSkillNode& node);

    static void Bind(OstrumEcs::Binder<DispelSkillSystem>& b) { b.On<&DispelSkillSystem::DispelDebuff>(0); }
};

} // namespace Brevane
