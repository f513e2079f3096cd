/*
 * Works out the base amount of a heal from its caster's stats, or logs an error and returns null.
 * Each successful call makes its own DamageData, so a caller can let buffs change the result in
 * place, but must test it for null first.
 */
#include "classes/healer_heal_utils.h"

#include <cmath>
#include <memory>
#include <string>

#include "battle/bonus_components.h"
#include "meta/progression_stat_components.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

DamageDataPtr HealerHealUtils::GetDamageDataWithItemBonuses(float skillSpellPowerFactor, const EntityPtr& caster,
                                                           const EntityPtr& skill) {
    if (!caster) {
        Platform::Log::Error("Heal " + DamageRoad::NameOf(skill) + " has no caster: no heal");
        return nullptr;
    }
    const auto* power = caster->Get<HeroPowerStatComponent>();
    if (!power) {
        Platform::Log::Error("Heal " + DamageRoad::NameOf(skill) + ": caster " + DamageRoad::NameOf(caster) +
                             " has no hero power: no heal");
        return nullptr;
    }
    const auto* spellBonus = caster->Get<SpellDamageBonusComponent>();
    const float spell = spellBonus ? spellBonus->Factor : 1.0f;
    // With a spell factor of 1.5, hero power 200 and a skill factor of -2 this gives -600; a
    // damage bonus factor of 1.1 then makes it about -660.
    const float value = (spell * static_cast<float>(power->HeroPowerStat)) * skillSpellPowerFactor;
    auto heal = std::make_shared<DamageData>(DamageType::HEALTH, value);
    DamageRoad::Scale(*heal, DamageRoad::BonusFactorOf(caster));
    // Tested after scaling, so an overflow or NaN from either multiplication is caught before it
    // can reach a unit's health.
    if (!std::isfinite(heal->Damages.front().Value)) {
        Platform::Log::Error("Heal " + DamageRoad::NameOf(skill) + ": the amount of caster " +
                             DamageRoad::NameOf(caster) + " is not a finite number: no heal");
        return nullptr;
    }
    return heal;
}

} // namespace Brevane
