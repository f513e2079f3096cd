/*
 * Answers the skill's narrative text and carries out a heal that also brings its caster mana. On
 * use, Begin yields a working heal or nothing; perk components on the caster then reshape its
 * data, AffectAndCrit finishes it and Deal sends it out. The mana bonus is worked out before the
 * rite's own mana is granted, so that gain does not raise the same heal. The heat and buff
 * follow-ups come last, after Deal.
 */
#include "classes/shaman/shaman_rite_logic_system.h"

#include <cmath>
#include <memory>
#include <optional>

#include "battle/battle_events.h"
#include "battle/health_components.h"
#include "battle/mana_components.h"
#include "battle/spell_power_factor_component.h"
#include "buffs/buffs_utils.h"
#include "classes/shaman/shaman_heal_utils.h"
#include "classes/shaman/shaman_perk_markers.h"
#include "classes/shaman/shaman_skills.h"
#include "platform/log.h"
#include "presentation/vfx_events.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void ShamanRiteLogicSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const auto heal = ShamanHealUtils::OwnerHeal(node.EntityPtr(), node.Get<SpellPowerFactorComponent>().SpellPowerFactor);
    if (!heal) return; // no hero owns the skill: the plain key answers
    ShamanHealUtils::AnswerNarrative(
        e, node.EntityPtr(), {*heal, static_cast<int64_t>(node.Get<ShamanRiteSkillComponent>().ManaDelta)});
}

void ShamanRiteLogicSystem::GetPotentialHeal(GetPotentialHealEvent&, SkillNode&) {}

namespace {

// A buff without a ConfigPath is passed over before the dereference, so it cannot match.
bool HasBuffOfPath(const EntityPtr& unit, const char* path) {
    for (const EntityPtr& buff : BuffsUtils::GetBuffs(unit))
        if (buff->ConfigPath && *buff->ConfigPath == path) return true;
    return false;
}

} // namespace

void ShamanRiteLogicSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    std::optional<ShamanHeal> heal =
        ShamanHealUtils::Begin(e, skill, node.Get<SourceComponent>(), node.Get<SpellPowerFactorComponent>().SpellPowerFactor);
    if (!heal) return;
    const EntityPtr caster = heal->Caster;
    const EntityPtr target = heal->Target;

    if (const auto* percent = caster->Get<RitePercentHealPerkComponent>()) {
        const auto* health = target->Get<HealthComponent>();
        if (!health) return; // nothing to take a share of: the rite has no effect at all
        // Healing is a negative amount: at 40 of 100 health and a Percent of 0.1 this entry is -6,
        // and at full health it is 0.
        heal->Data->Damages.emplace_back(DamageType::HEALTH,
                                         -(health->MaxHealth - health->CurrentHealth) * percent->Percent);
    }
    if (const auto* bonus = caster->Get<RiteManaBonusHealPerkComponent>()) {
        // Only whole mana counts: 3.7 mana at a BonusPerMana of 0.1 gives 0.1 × 3 + 1 = 1.3.
        // Coming after the missing-health share, the factor multiplies that entry too.
        float factor = 1.0f;
        if (const auto* mana = caster->Get<ManaComponent>())
            factor = bonus->BonusPerMana * std::floor(mana->CurrentMana) + 1.0f;
        else
            Platform::Log::Warning("Rite " + DamageRoad::NameOf(skill) + ": caster " + DamageRoad::NameOf(caster) +
                                   " has no mana for its mana bonus: the heal is not multiplied");
        heal->Data = std::make_shared<DamageData>(*heal->Data * factor);
    }

    ShamanHealUtils::AffectAndCrit(*heal, skill);

    const auto& rite = node.Get<ShamanRiteSkillComponent>();
    caster->SendEvent(ManaChangeEvent(static_cast<float>(rite.ManaDelta)));
    caster->SendEvent(AddVfxEvent(rite.ManaGainVfxPath, heal->Sources.back(), true, false));
    ShamanHealUtils::Deal(*heal);

    // The perk is tested first, so the target's buffs are searched only when the caster has it.
    // This mana is a separate event on top of ManaDelta: with a ManaDelta of 2 the caster is sent
    // 2, then 1.
    if (caster->Has<RiteHeatSynergyPerkComponent>() && HasBuffOfPath(target, HEAT_BUFF_PATH)) {
        caster->SendEvent(ManaChangeEvent(1.0f));
        BuffsUtils::EndBuff(target, HEAT_BUFF_PATH, false);
    }
    if (const auto* buff = caster->Get<RiteHealBuffPerkComponent>()) {
        const std::string path = buff->Buff;
        BuffsUtils::ApplyBuff(target, path, heal->Sources);
    }
}

} // namespace Brevane
