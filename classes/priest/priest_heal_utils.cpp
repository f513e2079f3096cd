/*
 * Prepares a Priest heal from the skill use that starts it and serves the lookups around it:
 * description figures, entities from configuration records and the slot of an equipped skill.
 * StartHeal settles target and caster, has HealAmount compute the value, and collects buffs and
 * chain once a value exists. Failure comes back as null or an empty optional, so callers test the
 * result before going on.
 */
#include "classes/priest/priest_heal_utils.h"

#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "battle/bonus_components.h"
#include "config/service/ecs_config_service.h"
#include "ecs/group.h"
#include "items/equipment_components.h"
#include "meta/progression_stat_components.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/skill_events.h"
#include "skills/skill_components.h"
#include "presentation/description_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

DamageDataPtr PriestHealUtils::HealAmount(const EntityPtr& caster, float spellPowerFactor, PriestHealProduct product,
                                          const EntityPtr& skill) {
    if (!caster) {
        Platform::Log::Error("Priest heal " + DamageRoad::NameOf(skill) + " has no caster: no heal");
        return nullptr;
    }
    const auto* power = caster->Get<HeroPowerStatComponent>();
    if (!power) {
        Platform::Log::Error("Priest heal " + DamageRoad::NameOf(skill) + ": caster " + DamageRoad::NameOf(caster) +
                             " has no hero power: no heal");
        return nullptr;
    }
    // Unlike hero power, the spell bonus is optional: without the component, factor 1 leaves the
    // amount as it is.
    const auto* spellBonus = caster->Get<SpellDamageBonusComponent>();
    const float s = spellBonus ? spellBonus->Factor : 1.0f;
    const float p = static_cast<float>(power->HeroPowerStat);
    const float f = spellPowerFactor;
    // Bonus 1.2, power 100 and factor 0.5 come to about 60 either way, but each float product is
    // rounded, so moving the parentheses can change the last bit of the result.
    const float value = product == PriestHealProduct::BonusTimesPowerFirst ? (s * p) * f : s * (f * p);
    auto heal = std::make_shared<DamageData>(DamageType::HEALTH, value);
    DamageRoad::Scale(*heal, DamageRoad::BonusFactorOf(caster));
    // Tested after the scaling, so an overflow or NaN brought in by the damage bonus is caught as
    // well as one from the product.
    if (!std::isfinite(heal->Damages.front().Value)) {
        Platform::Log::Error("Priest heal " + DamageRoad::NameOf(skill) + ": the amount of caster " +
                             DamageRoad::NameOf(caster) + " is not a finite number: no heal");
        return nullptr;
    }
    return heal;
}

std::optional<PriestHealStart> PriestHealUtils::StartHeal(const ApplySkillEvent& e, const EntityPtr& skill,
                                                          const SourceComponent& source, float spellPowerFactor,
                                                          PriestHealProduct product) {
    if (!e.Target) {
        Platform::Log::Error("Priest heal " + DamageRoad::NameOf(skill) + " is applied with no target: no heal");
        return std::nullopt;
    }
    PriestHealStart start;
    start.Target = e.Target;
    // This may be null; HealAmount tests for that, so past the check on Heal below the caster is
    // known to exist.
    start.Caster = DamageRoad::CasterOf(e.Caster, source);
    start.Heal = HealAmount(start.Caster, spellPowerFactor, product, skill);
    if (!start.Heal) return std::nullopt;
    start.Outgoing = DamageRoad::AffectionBuffsOf(start.Caster, false);
    start.Incoming = DamageRoad::AffectionBuffsOf(start.Target, true);
    start.Chain = DamageRoad::ChainWithSkill(source, skill);
    return start;
}

void PriestHealUtils::AnswerHealNarrative(GetDescriptionEvent& e, const EntityPtr& skill, float spellPowerFactor) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const std::optional<float> power = OwnerHeroPower(*skill);
    if (!power) return; // no hero owns the skill: the plain key answers
    // The figure is factor times power alone, without the spell and damage bonuses HealAmount
    // applies, so the real heal can differ. The sign is dropped: factor -0.5 with power 200 reads
    // 100.
    AnswerNarrative(e, skill, {static_cast<double>(std::fabs(spellPowerFactor * *power))});
}

std::optional<float> PriestHealUtils::OwnerHeroPower(const OstrumEcs::Entity& skill) {
    const auto* group = skill.Get<SkillsGroupComponent>();
    if (!group) return std::nullopt;
    const EntityPtr hero = OstrumEcs::EcsGroupController::GetGroupOwner(*group);
    // A group without an owner and an owner without hero power end in the same empty answer.
    const auto* power = hero ? hero->Get<HeroPowerStatComponent>() : nullptr;
    if (!power) return std::nullopt;
    return static_cast<float>(power->HeroPowerStat);
}

void PriestHealUtils::AnswerNarrative(GetDescriptionEvent& e, const EntityPtr& skill,
                                      std::vector<MultiLanguage::TextParameter> parameters) {
    DamageRoad::AnswerNarrative(e, skill, std::move(parameters));
}

EntityPtr PriestHealUtils::CreateFromRecord(std::string_view path, std::string_view purpose) {
    try {
        return OstrumEcs::EcsConfigService::Current().CreateEntity(path);
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string(purpose) + ": \"" + std::string(path) + "\" cannot be made: " + error.what());
        return nullptr;
    }
}

EntityPtr PriestHealUtils::ReadRecord(std::string_view path, std::string_view purpose) {
    // Built before the try so that a null record and a thrown error are logged with the same
    // wording.
    const std::string where = std::string(purpose) + ": the record \"" + std::string(path) + "\" cannot be read";
    try {
        EntityPtr record = OstrumEcs::EcsConfigService::Current().ReadEntity(path);
        if (!record) Platform::Log::Error(where);
        return record;
    } catch (const std::exception& error) {
        Platform::Log::Error(where + ": " + error.what());
        return nullptr;
    }
}

std::optional<Slot> PriestHealUtils::SlotOf(const OstrumEcs::Entity& skill) {
    const auto* equipped = skill.Get<EquippedComponent>();
    if (!equipped) return std::nullopt;
    // The equipment gives just the number; the type is fixed. A skill equipped at number 2 gives
    // BUFF 2, whatever slot type it sits in.
    return Slot{EquipmentSlotType::BUFF, equipped->Slot.SlotNumber};
}

} // namespace Brevane
