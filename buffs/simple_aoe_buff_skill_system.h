#pragma once
#include "ecs/system.h"
#include "registry/nodes/buffs.h"
#include "skills/skill_events.h"
#include "presentation/description_events.h"

namespace Brevane {

// A skill whose effect is one buff, at the buff record's level, on every target of its area.
class SimpleAoeBuffSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SimpleAoeBuffSkillNode = Nodes::SimpleAoeBuffSkillSystem_SimpleAoeBuffSkillNode;

    // The narrative text, passed on to the buff's cached entity.
    void UseSimpleAoeBuffSkill(GetDescriptionEvent& e, SimpleAoeBuffSkillNode& node);
    void UseSimpleAoeBuffSkill(ApplySkillEvent& e, SimpleAoeBuffSkillNode& node);

    static void Bind(OstrumEcs::Binder<SimpleAoeBuffSkillSystem>& b) {
        b.On<GetDescriptionEvent, SimpleAoeBuffSkillNode, &SimpleAoeBuffSkillSystem::UseSimpleAoeBuffSkill>(0);
        b.On<ApplySkillEvent, SimpleAoeBuffSkillNode, &SimpleAoeBuffSkillSystem::UseSimpleAoeBuffSkill>(0);
    }
};

} // namespace Brevane
