#pragma once
#include "battle/potential_heal_event.h"
#include "ecs/system.h"
#include "presentation/description_events.h"
#include "registry/nodes/shaman.h"
#include "skills/skill_events.h"

namespace Brevane {

// The tide: the Shaman's plain direct heal. With the cheap tide perk a tide that leaves its target
// at full health gives the caster one mana back.
class ShamanTideLogicSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::ShamanTideLogicSystem_SkillNode;

    // NARRATIVE: the heal the owner's hero power gives, before bonuses and buffs.
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    // Nothing asks a Shaman heal for its potential amount.
    void GetPotentialHeal(GetPotentialHealEvent& e, SkillNode& node);
    void UseSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<ShamanTideLogicSystem>& b) {
        b.On<&ShamanTideLogicSystem::GetDescription>(0);
        b.On<&ShamanTideLogicSystem::GetPotentialHeal>(0);
        b.On<&ShamanTideLogicSystem::UseSkill>(0);
    }
};

} // namespace Brevane
