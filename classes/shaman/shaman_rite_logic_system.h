#pragma once
#include "battle/potential_heal_event.h"
#include "ecs/system.h"
#include "presentation/description_events.h"
#include "registry/nodes/shaman.h"
#include "skills/skill_events.h"

namespace Brevane {

// The rite: the Shaman's mana-gaining heal. It heals its target and gives the caster ManaDelta
// mana with an effect on the caster. Its perks add a share of the missing health, multiply the heal
// by the caster's mana, consume the target's heat for one more mana and buff the target.
class ShamanRiteLogicSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::ShamanRiteLogicSystem_SkillNode;

    // The heat buff the synergy perk consumes.
    static constexpr const char* HEAT_BUFF_PATH = "heroes/shaman/skills/heat/hot-buff";

    // NARRATIVE: the heal the owner's hero power gives and the mana the rite brings.
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    // Nothing asks a Shaman heal for its potential amount.
    void GetPotentialHeal(GetPotentialHealEvent& e, SkillNode& node);
    void UseSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<ShamanRiteLogicSystem>& b) {
        b.On<&ShamanRiteLogicSystem::GetDescription>(0);
        b.On<&ShamanRiteLogicSystem::GetPotentialHeal>(0);
        b.On<&ShamanRiteLogicSystem::UseSkill>(0);
    }
};

} // namespace Brevane
