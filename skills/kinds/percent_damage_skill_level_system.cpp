/*
 * Deals one target damage measured as a share of its health, and answers the narrative description
 * from the same levelled record. An application turns percentages into health amounts, scales them
 * and hands the result to DamageRoad::Deliver with the buffs gathered from both sides. The
 * description uses neither the target's health nor the finishing bonus.
 */
#include "skills/kinds/percent_damage_skill_level_system.h"

#include "battle/health_components.h"
#include "ecs/group.h"
#include "skills/kinds/damage_road.h"
#include "skills/kinds/damage_skill_components.h"
#include "skills/kinds/finishing_skill_system.h"
#include "skills/skill_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void PercentDamageSkillLevelSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr skill = node.EntityPtr();
    // Only a skill in a group has an owner to look up; otherwise BonusFactorOf is asked about
    // null.
    const EntityPtr owner = skill->Has<SkillsGroupComponent>()
                                ? OstrumEcs::EcsGroupController::GetGroupOwner(*skill, SkillsGroupComponent::TYPE_ID)
                                : nullptr;
    DamageRoad::AnswerNarrative(e, skill,
                                DamageRoad::BonusFactorOf(owner) *
                                    node.Get<LevelableDamageDataComponent>().DamageData.Sum());
}

void PercentDamageSkillLevelSystem::ApplySkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr target = e.Target;
    // A target without health has no share to take.
    if (!target || !target->Has<HealthComponent>()) return;
    const EntityPtr skill = node.EntityPtr();
    const auto& source = node.Get<SourceComponent>();
    const EntityPtr caster = DamageRoad::CasterOf(e.Caster, source);
    const auto outgoing = DamageRoad::AffectionBuffsOf(caster, false);
    const auto incoming = DamageRoad::AffectionBuffsOf(target, true);
    auto record = node.Get<LevelableDamageDataComponent>().DamageData.Clone();
    // The bonuses add before they multiply: 1.2 and 0.3 give a factor of 1.5.
    const float factor = DamageRoad::BonusFactorOf(caster) + FinishingSkillSystem::GetPartyAliveDamageBonus(skill);
    const auto* health = target->Get<HealthComponent>();
    const float h = node.Get<PercentDamageSkillLevelComponent>().IsFromTotal ? health->MaxHealth : health->CurrentHealth;
    // With MaxHealth 200, CurrentHealth 80 and an entry of 15, IsFromTotal gives 30, otherwise 12.
    // The entries are overwritten, which is why the record is a clone.
    for (auto& entry : record->Damages) entry.Value = entry.Value / 100.0f * h;
    DamageRoad::Scale(*record, factor);
    // Only the named buff on the target counts here, never a tick buff of the chain.
    DamageRoad::ApplyStackFactor(record, skill, target, false);
    DamageRoad::Deliver(outgoing, incoming, record, source, skill, target);
}

} // namespace Brevane
