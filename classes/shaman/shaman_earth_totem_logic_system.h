#pragma once
#include "battle/potential_heal_event.h"
#include "ecs/system.h"
#include "presentation/description_events.h"
#include "registry/nodes/shaman.h"
#include "skills/skill_events.h"

namespace Brevane {

// The earth totem: summons a totem whose aura shields the units around it and takes part of
// their hits from a damage capacity.
class ShamanEarthTotemLogicSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::ShamanEarthTotemLogicSystem_SkillNode;

    // NARRATIVE: the capacity the owner's power gives, the share of a hit it takes and the totem's life.
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    // A totem skill heals nobody directly.
    void GetPotentialHeal(GetPotentialHealEvent& e, SkillNode& node);
    void UseSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<ShamanEarthTotemLogicSystem>& b) {
        b.On<&ShamanEarthTotemLogicSystem::GetDescription>(0);
        b.On<&ShamanEarthTotemLogicSystem::GetPotentialHeal>(0);
        b.On<&ShamanEarthTotemLogicSystem::UseSkill>(0);
    }
};

} // namespace Brevane
