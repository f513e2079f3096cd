#pragma once
#include "battle/potential_heal_event.h"
#include "ecs/system.h"
#include "presentation/description_events.h"
#include "registry/nodes/shaman.h"
#include "skills/skill_events.h"

namespace Brevane {

// The storm totem: summons a totem whose ticks dispel or shield the party members around it.
class ShamanStormTotemSkillLogicSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::ShamanStormTotemSkillLogicSystem_SkillNode;

    // NARRATIVE: the storm aura's ticks and the totem's life.
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    // A totem skill heals nobody directly.
    void GetPotentialHeal(GetPotentialHealEvent& e, SkillNode& node);
    void UseSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<ShamanStormTotemSkillLogicSystem>& b) {
        b.On<&ShamanStormTotemSkillLogicSystem::GetDescription>(0);
        b.On<&ShamanStormTotemSkillLogicSystem::GetPotentialHeal>(0);
        b.On<&ShamanStormTotemSkillLogicSystem::UseSkill>(0);
    }
};

} // namespace Brevane
