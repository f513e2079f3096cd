#pragma once
#include "ecs/system.h"
#include "registry/nodes/buffs.h"
#include "skills/skill_events.h"

namespace Brevane {

// A skill that prolongs the target's buffs of one record, never past their full duration.
class AddBuffDurationSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::AddBuffDurationSkillSystem_SkillNode;

    void AddBuff(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<AddBuffDurationSkillSystem>& b) { b.On<&AddBuffDurationSkillSystem::AddBuff>(0); }
};

} // namespace Brevane
