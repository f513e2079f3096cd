#pragma once
#include <vector>

#include "battle/damage_data.h"
#include "battle/source_component.h"
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"
#include "presentation/description_events.h"

namespace Brevane {

// One target: the levelled record, or a HEALTH entry built from the caster's hero power, scaled by
// the caster's bonus factor plus the finishing bonus and by the buff-stack factor.
class SimpleDamageSkillLevelSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::SimpleDamageSkillLevelSystem_SkillNode;
    using SpellPowerSkillNode = Nodes::SimpleDamageSkillLevelSystem_SpellPowerSkillNode;

    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    void UseSimpleDamageSkillLevel(ApplySkillEvent& e, SkillNode& node);
    void ApplySkill(ApplySkillEvent& e, SpellPowerSkillNode& node);

    static void Bind(OstrumEcs::Binder<SimpleDamageSkillLevelSystem>& b) {
        b.On<&SimpleDamageSkillLevelSystem::GetDescription>(0);
        b.On<&SimpleDamageSkillLevelSystem::UseSimpleDamageSkillLevel>(0);
        b.On<&SimpleDamageSkillLevelSystem::ApplySkill>(0);
    }

    // The second half of a levelled hit, shared with the from-health kind: the record × (F + B),
    // the stack factor, the source chain, the outgoing then the incoming buffs, the deal event.
    static void ApplyDamage(ApplySkillEvent& e, const OstrumEcs::EntityPtr& skill, const SourceComponent& source,
                            const OstrumEcs::EntityPtr& caster, const std::vector<OstrumEcs::EntityPtr>& outgoing,
                            const std::vector<OstrumEcs::EntityPtr>& incoming, DamageDataPtr record);
};

} // namespace Brevane
