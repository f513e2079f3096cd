#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// The well (the unit owning the skill) gives up its whole health and its shields; every other
// living party member is healed by their sum times the skill's factor.
class SunWellSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::SunWellSkillSystem_SkillNode;

    void UseSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<SunWellSkillSystem>& b) { b.On<&SunWellSkillSystem::UseSkill>(0); }
};

} // namespace Brevane
