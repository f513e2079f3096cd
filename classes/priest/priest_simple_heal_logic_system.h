#pragma once
#include <vector>

#include "battle/potential_heal_event.h"
#include "ecs/system.h"
#include "registry/nodes/priest.h"
#include "skills/skill_events.h"
#include "presentation/description_events.h"

namespace Brevane {

// The Priest's simple heal: the class heal amount, rewritten by the caster's and the target's
// affection buffs, then the repeat-bonus and add-HoT perks, then the critical roll.
class PriestSimpleHealLogicSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::PriestSimpleHealLogicSystem_SkillNode;

    // NARRATIVE: the heal the owner's hero power gives, before bonuses and buffs.
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    // Nothing asks a heal for its potential amount yet; the skill takes the request unanswered.
    void GetPotentialHeal(GetPotentialHealEvent& e, SkillNode& node);
    void UseSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<PriestSimpleHealLogicSystem>& b) {
        b.On<&PriestSimpleHealLogicSystem::GetDescription>(0);
        b.On<&PriestSimpleHealLogicSystem::GetPotentialHeal>(0);
        b.On<&PriestSimpleHealLogicSystem::UseSkill>(0);
    }

private:
    static void ApplyRepeatBonusPerk(const OstrumEcs::EntityPtr& target, SkillNode& node);
    static void ApplyAddHotPerk(const OstrumEcs::EntityPtr& caster, const OstrumEcs::EntityPtr& target,
                                SkillNode& node, const std::vector<OstrumEcs::EntityPtr>& casterBuffs);
};

} // namespace Brevane
