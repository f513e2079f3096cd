#pragma once
#include "ecs/system.h"
#include "registry/nodes/priest.h"
#include "skills/skill_events.h"
#include "presentation/description_events.h"

namespace Brevane {

// The mass heal: one class heal amount shared evenly among the party members of the skill's area,
// with one critical roll for the whole cast. Its perks on the skill give the weakest member a larger
// share and every healed member a buff.
class PriestMassHealSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::PriestMassHealSkillSystem_SkillNode;

    // The narrative text: the whole amount before bonuses, not divided.
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    void UseSimpleAoeDamageSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<PriestMassHealSkillSystem>& b) {
        b.On<&PriestMassHealSkillSystem::GetDescription>(0);
        b.On<&PriestMassHealSkillSystem::UseSimpleAoeDamageSkill>(0);
    }

private:
    // The party member of the units with the lowest health share, the first of equal ones; none
    // without a living party member.
    static OstrumEcs::EntityPtr GetWeakestUnit(const std::vector<OstrumEcs::EntityPtr>& units);
};

} // namespace Brevane
