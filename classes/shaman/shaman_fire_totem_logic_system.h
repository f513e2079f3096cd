#pragma once
#include "battle/potential_heal_event.h"
#include "ecs/system.h"
#include "presentation/description_events.h"
#include "registry/nodes/shaman.h"
#include "skills/skill_events.h"

namespace Brevane {

// The fire totem: summons a totem that fights the boss with an auto-attack of its own.
class ShamanFireTotemLogicSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::ShamanFireTotemLogicSystem_SkillNode;

    // NARRATIVE: the totem's hit at the owner's party damage and the totem's life.
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    // A totem skill heals nobody directly.
    void GetPotentialHeal(GetPotentialHealEvent& e, SkillNode& node);
    void UseSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<ShamanFireTotemLogicSystem>& b) {
        b.On<&ShamanFireTotemLogicSystem::GetDescription>(0);
        b.On<&ShamanFireTotemLogicSystem::GetPotentialHeal>(0);
        b.On<&ShamanFireTotemLogicSystem::UseSkill>(0);
    }
};

} // namespace Brevane
