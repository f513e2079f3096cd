/*
 * Turns a share of the target's current or missing health into a damage record with one entry. The
 * caster and the affection buffs of both sides are gathered first, then
 * SimpleDamageSkillLevelSystem::ApplyDamage takes everything over and finishes the hit. A target
 * without HealthComponent is left alone.
 */
#include "skills/kinds/damage_from_health_skill_system.h"

#include <memory>

#include "battle/health_components.h"
#include "battle/number_utils.h"
#include "skills/kinds/damage_road.h"
#include "skills/kinds/damage_skill_components.h"
#include "skills/kinds/simple_damage_skill_level_system.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void DamageFromHealthSkillSystem::GetDescription(GetDescriptionEvent&, SkillNode&) {}

void DamageFromHealthSkillSystem::ApplySkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr target = e.Target;
    if (!target || !target->Has<HealthComponent>()) return;
    const auto& source = node.Get<SourceComponent>();
    const EntityPtr caster = DamageRoad::CasterOf(e.Caster, source);
    const auto outgoing = DamageRoad::AffectionBuffsOf(caster, false);
    const auto incoming = DamageRoad::AffectionBuffsOf(target, true);
    const auto& kind = node.Get<DamageFromHealthSkillComponent>();
    const auto* health = target->Get<HealthComponent>();
    const float h = kind.IsFromLostHealth ? health->MaxHealth - health->CurrentHealth : health->CurrentHealth;
    // The amount is made whole here, before ApplyDamage takes it: with 200 of 1000 health and
    // DamagePercent 0.25 it is 50 from current health, or 200 from lost health.
    const auto amount = static_cast<float>(TruncateToInt(h * kind.DamagePercent));
    SimpleDamageSkillLevelSystem::ApplyDamage(e, node.EntityPtr(), source, caster, outgoing, incoming,
                                              std::make_shared<DamageData>(kind.DamageType, amount));
}

} // namespace Brevane
