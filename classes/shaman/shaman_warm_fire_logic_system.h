#pragma once
#include "battle/potential_heal_event.h"
#include "ecs/system.h"
#include "presentation/description_events.h"
#include "registry/nodes/shaman.h"
#include "skills/skill_events.h"

namespace Brevane {

// Warm fire: heals its target at once and puts the heat on it, a heal over time. With the heat
// stacks perk a new heat lengthens a running one instead of replacing it.
class ShamanWarmFireLogicSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::ShamanWarmFireLogicSystem_SkillNode;

    // NARRATIVE: the direct heal, the heat's whole heal (tick heal × the ticks its record shows)
    // and the heat's duration.
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    // Nothing asks a Shaman heal for its potential amount.
    void GetPotentialHeal(GetPotentialHealEvent& e, SkillNode& node);
    void UseSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<ShamanWarmFireLogicSystem>& b) {
        b.On<&ShamanWarmFireLogicSystem::GetDescription>(0);
        b.On<&ShamanWarmFireLogicSystem::GetPotentialHeal>(0);
        b.On<&ShamanWarmFireLogicSystem::UseSkill>(0);
    }
};

} // namespace Brevane
