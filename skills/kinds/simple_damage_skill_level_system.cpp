/*
 * Gives two kinds of single-target skill a common ending. One handler starts from a clone of the
 * levelled record, the other from a record built out of hero power; both collect the caster's and
 * the target's buffs and pass everything to ApplyDamage, which scales and delivers. The narrative
 * description applies the bonus factor alone, without the finishing bonus or stacks.
 */
#include "skills/kinds/simple_damage_skill_level_system.h"

#include <memory>

#include "battle/spell_power_factor_component.h"
#include "meta/progression_stat_components.h"
#include "skills/kinds/damage_road.h"
#include "skills/kinds/damage_skill_components.h"
#include "skills/kinds/finishing_skill_system.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void SimpleDamageSkillLevelSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr unit = DamageRoad::FirstUnitOf(e.SourceContext);
    const float factor = DamageRoad::BonusFactorOf(unit);
    DamageRoad::AnswerNarrative(e, node.EntityPtr(),
                                factor * node.Get<LevelableDamageDataComponent>().DamageData.Sum());
}

void SimpleDamageSkillLevelSystem::UseSimpleDamageSkillLevel(ApplySkillEvent& e, SkillNode& node) {
    if (!e.Target) return;
    const auto& source = node.Get<SourceComponent>();
    const EntityPtr caster = DamageRoad::CasterOf(e.Caster, source);
    const auto outgoing = DamageRoad::AffectionBuffsOf(caster, false);
    const auto incoming = DamageRoad::AffectionBuffsOf(e.Target, true);
    // One record serves every level.
    ApplyDamage(e, node.EntityPtr(), source, caster, outgoing, incoming,
                node.Get<LevelableDamageDataComponent>().DamageData.Clone());
}

void SimpleDamageSkillLevelSystem::ApplySkill(ApplySkillEvent& e, SpellPowerSkillNode& node) {
    if (!e.Target) return;
    const auto& source = node.Get<SourceComponent>();
    const EntityPtr caster = DamageRoad::CasterOf(e.Caster, source);
    const auto outgoing = DamageRoad::AffectionBuffsOf(caster, false);
    const auto incoming = DamageRoad::AffectionBuffsOf(e.Target, true);
    // No caster, or one without the stat, counts as 0 hero power, and the hit is still delivered.
    // A stat of 40 with a spell power factor of 1.5 gives an entry of 60.
    const auto* power = caster ? caster->Get<HeroPowerStatComponent>() : nullptr;
    const float heroPower = power ? static_cast<float>(power->HeroPowerStat) : 0.0f;
    ApplyDamage(e, node.EntityPtr(), source, caster, outgoing, incoming,
                std::make_shared<DamageData>(DamageType::HEALTH,
                                             heroPower * node.Get<SpellPowerFactorComponent>().SpellPowerFactor));
}

// Changes the record in place, so a caller must hand over one of its own, as both handlers here do
// with a clone or a new object. They also rule out a null e.Target first.
void SimpleDamageSkillLevelSystem::ApplyDamage(ApplySkillEvent& e, const EntityPtr& skill, const SourceComponent& source,
                                               const EntityPtr& caster, const std::vector<EntityPtr>& outgoing,
                                               const std::vector<EntityPtr>& incoming, DamageDataPtr record) {
    // An entry of 60 with a bonus factor of 1.1 and a finishing bonus of 0.4 becomes 90 before
    // stacks count.
    const float factor = DamageRoad::BonusFactorOf(caster) + FinishingSkillSystem::GetPartyAliveDamageBonus(skill);
    DamageRoad::Scale(*record, factor);
    const EntityPtr target = e.Target;
    DamageRoad::ApplyStackFactor(record, skill, target, true);
    DamageRoad::Deliver(outgoing, incoming, record, source, skill, target);
}

} // namespace Brevane
