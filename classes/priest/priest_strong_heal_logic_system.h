#pragma once
#include <vector>

#include "battle/damage_data.h"
#include "battle/source_component.h"
#include "battle/vitals_events.h"
#include "ecs/system.h"
#include "registry/nodes/priest.h"
#include "skills/skill_events.h"
#include "presentation/description_events.h"

namespace Brevane {

// The Priest's strong heal: the class heal amount, rewritten by the affection buffs, rolled for a
// critical hit, then the low-health echo, shield and free-cast perks, which see the rolled heal.
class PriestStrongHealLogicSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::PriestStrongHealLogicSystem_SkillNode;

    // NARRATIVE: the heal the owner's hero power gives, before bonuses and buffs.
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    void UseSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<PriestStrongHealLogicSystem>& b) {
        b.On<&PriestStrongHealLogicSystem::GetDescription>(0);
        b.On<&PriestStrongHealLogicSystem::UseSkill>(0);
    }

private:
    static void ApplyHealLowHPUnitPerk(const OstrumEcs::EntityPtr& target, const DamageData& heal,
                                       const std::vector<OstrumEcs::EntityPtr>& casterBuffs,
                                       const std::vector<OstrumEcs::EntityPtr>& targetIncoming, const EntityList& chain);
    static void ApplyAddShieldPerk(const OstrumEcs::EntityPtr& target, SkillNode& node, const DamageData& heal,
                                   const std::vector<OstrumEcs::EntityPtr>& casterBuffs, const EntityList& chain);
    static void ApplyFreeResourceAndCooldownPerk(const OstrumEcs::EntityPtr& caster, SkillNode& node,
                                                 const std::vector<OstrumEcs::EntityPtr>& casterBuffs);
};

} // namespace Brevane
