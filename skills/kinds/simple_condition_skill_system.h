#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// Asks the skill's condition and applies the success or the fail skill. Each outcome's skill is
// made and applied once for the life of the condition skill entity; later applications with the
// same outcome do nothing.
class SimpleConditionSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::SimpleConditionSkillSystem_SkillNode;

    void ApplySkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<SimpleConditionSkillSystem>& b) {
        b.On<&SimpleConditionSkillSystem::ApplySkill>(0);
    }

    // A condition skill made for one use (a sub-skill or one-shot clone, not kept by the entity
    // cache nor by a unit): what it makes goes with it.
    static bool IsMadeForOneUse(const OstrumEcs::EntityPtr& skill);
};

} // namespace Brevane
