/*
 * Runs a heal in three steps that share one ShamanHeal: Begin fills it, AffectAndCrit lets buffs
 * and the critical roll work on its data, and Deal sends it to the target as a damage event. The
 * steps must keep that order, and only a heal that Begin returned may go on. Run chains all three;
 * calling them singly leaves room to change the data in between. The remaining methods serve
 * descriptions and deal nothing.
 */
#include "classes/shaman/shaman_heal_utils.h"

#include <cmath>
#include <utility>

#include "battle/crit_utils.h"
#include "battle/vitals_events.h"
#include "classes/healer_heal_utils.h"
#include "classes/priest/priest_heal_utils.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/skill_events.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

std::optional<ShamanHeal> ShamanHealUtils::Begin(const ApplySkillEvent& e, const EntityPtr& skill,
                                                 const SourceComponent& source, float spellPowerFactor) {
    if (!e.Target) {
        Platform::Log::Error("Shaman heal " + DamageRoad::NameOf(skill) + " is applied with no target: no heal");
        return std::nullopt;
    }
    ShamanHeal heal;
    heal.Target = e.Target;
    heal.Caster = DamageRoad::CasterOf(e.Caster, source);
    if (!heal.Caster) {
        Platform::Log::Error("Shaman heal " + DamageRoad::NameOf(skill) +
                             " has no caster and an empty source chain: it does nothing");
        return std::nullopt;
    }
    // Fixes which buffs will be told: one gained between Begin and AffectAndCrit is not in these
    // lists.
    heal.Outgoing = DamageRoad::AffectionBuffsOf(heal.Caster, false);
    heal.Incoming = DamageRoad::AffectionBuffsOf(heal.Target, true);
    heal.Data = HealerHealUtils::GetDamageDataWithItemBonuses(spellPowerFactor, heal.Caster, skill);
    if (!heal.Data) return std::nullopt;
    heal.Sources = DamageRoad::ChainWithSkill(source, skill);
    return heal;
}

void ShamanHealUtils::AffectAndCrit(ShamanHeal& heal, const EntityPtr& skill, bool skillCritCounts) {
    // The caster's buffs come before the target's, and the critical roll comes last, after both
    // have been told.
    DamageRoad::TellBuffs(heal.Outgoing, heal.Data, heal.Sources);
    DamageRoad::TellBuffs(heal.Incoming, heal.Data, heal.Sources);
    if (skillCritCounts)
        CritUtils::ApplyCrit(heal.Data, heal.Caster, skill);
    else
        CritUtils::ApplyCrit(heal.Data, heal.Caster);
}

// The target is used unchecked, relying on Begin having refused a missing one.
void ShamanHealUtils::Deal(const ShamanHeal& heal) { heal.Target->SendEvent(DealDamageEvent(heal.Sources, heal.Data)); }

std::optional<ShamanHeal> ShamanHealUtils::Run(const ApplySkillEvent& e, const EntityPtr& skill,
                                               const SourceComponent& source, float spellPowerFactor) {
    std::optional<ShamanHeal> heal = Begin(e, skill, source, spellPowerFactor);
    if (!heal) return std::nullopt;
    AffectAndCrit(*heal, skill);
    Deal(*heal);
    return heal;
}

std::optional<double> ShamanHealUtils::OwnerHeal(const EntityPtr& skill, float spellPowerFactor) {
    const std::optional<float> power = PriestHealUtils::OwnerHeroPower(*skill);
    if (!power) return std::nullopt;
    // A factor of -2 and a hero power of 150 give 300. The test above asks whether a power exists,
    // so a power of zero gives 0 and not none.
    return static_cast<double>(std::fabs(spellPowerFactor * *power));
}

void ShamanHealUtils::AnswerNarrative(GetDescriptionEvent& e, const EntityPtr& skill,
                                      std::vector<MultiLanguage::TextParameter> parameters) {
    // Checked here as well, so callers may pass on a request of any type.
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    DamageRoad::AnswerNarrative(e, skill, std::move(parameters));
}

} // namespace Brevane
