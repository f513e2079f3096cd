#pragma once
#include "ecs/system.h"
#include "registry/nodes/priest.h"
#include "skills/skill_events.h"
#include "presentation/description_events.h"

namespace Brevane {

// The mass shield: a fresh shield buff on every living, active unit that is not a boss.
class PriestMassShieldSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::PriestMassShieldSkillSystem_SkillNode;
    using BuffNode = Nodes::PriestMassShieldSkillSystem_BuffNode;

    // The narrative text: the configured shield size and the buff's duration.
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    void UseSimpleAoeBuffSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<PriestMassShieldSkillSystem>& b) {
        b.On<&PriestMassShieldSkillSystem::GetDescription>(0);
        b.On<&PriestMassShieldSkillSystem::UseSimpleAoeBuffSkill>(0);
    }
};

} // namespace Brevane
