/*
 * Describes and casts a direct heal whose whole course, from Begin's checks to dealing, is left to
 * ShamanHealUtils::Run. The heal that Run returns is then used to decide on a mana refund.
 */
#include "classes/shaman/shaman_tide_logic_system.h"

#include <optional>

#include "battle/battle_events.h"
#include "battle/health_components.h"
#include "battle/spell_power_factor_component.h"
#include "classes/shaman/shaman_heal_utils.h"
#include "classes/shaman/shaman_perk_markers.h"

namespace Brevane {

void ShamanTideLogicSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const auto heal = ShamanHealUtils::OwnerHeal(node.EntityPtr(), node.Get<SpellPowerFactorComponent>().SpellPowerFactor);
    if (!heal) return; // no hero owns the skill: the plain key answers
    ShamanHealUtils::AnswerNarrative(e, node.EntityPtr(), {*heal});
}

void ShamanTideLogicSystem::GetPotentialHeal(GetPotentialHealEvent&, SkillNode&) {}

void ShamanTideLogicSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    const std::optional<ShamanHeal> heal = ShamanHealUtils::Run(
        e, node.EntityPtr(), node.Get<SourceComponent>(), node.Get<SpellPowerFactorComponent>().SpellPowerFactor);
    if (!heal || !heal->Caster->Has<CheapTidePerkComponent>()) return;
    // Health is read after Run, so a target that was already full counts as well as one the heal
    // has just filled. The comparison is exact: 99 of 100 gives no mana, and neither does a target
    // without health.
    const auto* health = heal->Target->Get<HealthComponent>();
    if (health && health->CurrentHealth == health->MaxHealth) heal->Caster->SendEvent(ManaChangeEvent(1.0f));
}

} // namespace Brevane
