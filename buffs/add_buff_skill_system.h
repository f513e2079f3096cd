#pragma once
#include "ecs/system.h"
#include "registry/nodes/buffs.h"
#include "skills/skill_events.h"
#include "presentation/description_events.h"

namespace Brevane {

// A skill whose effect is one buff on its target, at the skill's level.
class AddBuffSkillSystem : public OstrumEcs::EcsSystem {
public:
    using AddBuffSkillNode = Nodes::AddBuffSkillSystem_AddBuffSkillNode;

    // The skill's narrative text is its buff's, told by a buff made for the question.
    void GetDescription(GetDescriptionEvent& e, AddBuffSkillNode& node);
    void AddBuff(ApplySkillEvent& e, AddBuffSkillNode& node);

    static void Bind(OstrumEcs::Binder<AddBuffSkillSystem>& b) {
        b.On<&AddBuffSkillSystem::GetDescription>(0);
        b.On<&AddBuffSkillSystem::AddBuff>(0);
    }
};

} // namespace Brevane
