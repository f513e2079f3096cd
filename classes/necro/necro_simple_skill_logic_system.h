#pragma once
#include "battle/damage_data.h"
#include "ecs/system.h"
#include "presentation/description_events.h"
#include "registry/nodes/necro.h"
#include "skills/skill_events.h"

namespace Brevane {

// The blood heal: heals one listed unit with the caster's spell power and makes the other living
// party members pay a share of it with their own health. Equal blood first pulls every listed
// unit towards the common health ratio, safe blood lowers the blood factor, and with the sacrifice
// perk golems pay first, each as far as its health allows.
class NecroSimpleSkillLogicSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::NecroSimpleSkillLogicSystem_SkillNode;
    using GolemNode = Nodes::NecroSimpleSkillLogicSystem_GolemNode;

    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    void UseSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<NecroSimpleSkillLogicSystem>& b) {
        b.On<&NecroSimpleSkillLogicSystem::GetDescription>(0);
        b.On<&NecroSimpleSkillLogicSystem::UseSkill>(0);
    }
};

} // namespace Brevane
