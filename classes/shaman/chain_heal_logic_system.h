#pragma once
#include "battle/damage_data.h"
#include "battle/potential_heal_event.h"
#include "battle/source_component.h"
#include "battle/vitals_events.h"
#include "classes/shaman/shaman_skills.h"
#include "ecs/entity.h"
#include "ecs/system.h"
#include "platform/routine.h"
#include "presentation/description_events.h"
#include "registry/nodes/shaman.h"
#include "skills/skill_events.h"

namespace Brevane {

// The Shaman's chain heal: heals its target, then jumps one unit at a time, JumpDelay seconds of
// game time apart, to the most wounded other party members, each heal PowerDecreasing times the
// one before, with a beam drawn from the first target to each later one. The jumps run on the
// persistent dispatcher, one routine with its own state per cast.
class ChainHealLogicSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::ChainHealLogicSystem_SkillNode;

    // The beam effect a chain takes from the battle's effect storage.
    static constexpr const char* BEAM_EFFECT = "shaman-chain-heal";

    // Starts the chain on the event's target.
    void UseSkill(ApplySkillEvent& e, SkillNode& node);
    // NARRATIVE: the first heal by the owner's hero power, the number of heals and how much
    // smaller each jump is, in per cent.
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    // Nothing asks a chain for its potential heal; the request stays unanswered.
    void GetPotentialHeal(GetPotentialHealEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<ChainHealLogicSystem>& b) {
        b.On<&ChainHealLogicSystem::GetDescription>(0);
        b.On<&ChainHealLogicSystem::GetPotentialHeal>(0);
        b.On<&ChainHealLogicSystem::UseSkill>(0);
    }

    // A unit the chain may still heal: registered, active and not dead. A unit that died and was
    // replaced loses its place on the field, and once the removal queue has taken it, every
    // component: neither is healed.
    static bool IsTargetAvailable(const OstrumEcs::EntityPtr& target);

    // The jumps of one cast, begun at once with the first heal.
    static Platform::Routine ChainHealRoutine(OstrumEcs::EntityPtr caster, OstrumEcs::EntityPtr target,
                                              OstrumEcs::EntityPtr skill, EntityList sources,
                                              ChainHealSkillComponent chain, DamageDataPtr initialHeal);
};

} // namespace Brevane
