/*
 * Deals a fixed damage record to one target and answers the narrative description with the
 * record's plain sum, without the caster's bonus factor. Neither a finishing bonus nor a stack
 * factor enters the hit.
 */
#include "skills/kinds/simple_damage_skill_system.h"

#include "battle/damage_data_component.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void SimpleDamageSkillSystem::GetDescription(GetDescriptionEvent& e, SimpleDamageSkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    DamageRoad::AnswerNarrative(e, node.EntityPtr(), node.Get<DamageDataComponent>().DamageData.Sum());
}

void SimpleDamageSkillSystem::UseSimpleDamageSkill(ApplySkillEvent& e, SimpleDamageSkillNode& node) {
    if (!e.Target) return;
    const EntityPtr skill = node.EntityPtr();
    const EntityPtr target = e.Target;
    const auto& source = node.Get<SourceComponent>();
    const EntityPtr caster = DamageRoad::CasterOf(e.Caster, source);
    const auto outgoing = DamageRoad::AffectionBuffsOf(caster, false);
    const auto incoming = DamageRoad::AffectionBuffsOf(target, true);
    // Scaling works in place: without the clone, a factor of 1.5 would turn a stored 20 into 30,
    // then into 45 on the next use.
    auto record = node.Get<DamageDataComponent>().DamageData.Clone();
    DamageRoad::Scale(*record, DamageRoad::BonusFactorOf(caster));
    DamageRoad::Deliver(outgoing, incoming, record, source, skill, target);
}

} // namespace Brevane
