#pragma once
#include "battle/potential_heal_event.h"
#include "ecs/system.h"
#include "presentation/description_events.h"
#include "registry/nodes/shaman.h"
#include "skills/skill_events.h"

namespace Brevane {

// The wave totem: summons a totem whose ticks heal the units around it. With the heal-weakest
// perk the summoning also heals the most wounded party member around the new totem.
class ShamanWaveTotemLogicSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::ShamanWaveTotemLogicSystem_SkillNode;

    // NARRATIVE: the healing of all the totem's ticks at the owner's power and the totem's life.
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    // A totem skill heals nobody directly.
    void GetPotentialHeal(GetPotentialHealEvent& e, SkillNode& node);
    void UseSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<ShamanWaveTotemLogicSystem>& b) {
        b.On<&ShamanWaveTotemLogicSystem::GetDescription>(0);
        b.On<&ShamanWaveTotemLogicSystem::GetPotentialHeal>(0);
        b.On<&ShamanWaveTotemLogicSystem::UseSkill>(0);
    }
};

} // namespace Brevane
