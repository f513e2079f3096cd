#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs.h"

namespace Brevane {

// A buff on a unit that puts further buffs on the unit's skills: the same list on every skill, or
// chosen buffs by skill path; its end ends every buff of those paths on those skills.
class SkillsBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedBuffNode = Nodes::SkillsBuffLogicSystem_AppliedBuffNode;

    void ApplyBuff(AddBuffEvent& e, AppliedBuffNode& node);
    void RevertBuff(EndBuffEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<SkillsBuffLogicSystem>& b) {
        b.On<&SkillsBuffLogicSystem::ApplyBuff>(0);
        b.On<&SkillsBuffLogicSystem::RevertBuff>(0);
    }
};

} // namespace Brevane
