#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// A channelled skill applies its tick skills to the target one after another, each after its own
// delay of game time, past the gate. A caster channels one series at a time: a new one cuts the
// old one off. The ticks run on the persistent dispatcher; the battle's unload stops them.
class ChannelingSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::ChannelingSkillSystem_SkillNode;
    using ChannelingControllerNode = Nodes::ChannelingSkillSystem_ChannelingControllerNode;

    void UseSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<ChannelingSkillSystem>& b) { b.On<&ChannelingSkillSystem::UseSkill>(0); }
};

} // namespace Brevane
