/*
 * Heals the units on a set of cells around the event's target, and describes one such heal. A
 * single base amount is computed from the caster, passed through the caster's buffs and given one
 * critical roll; each unit then receives its own copy, which its own buffs may alter before it is
 * dealt. The description uses the owner's hero power and the skill's factor alone, so bonuses,
 * buffs and crits are not in the number shown.
 */
#include "classes/shaman/shaman_wave_totem_tick_skill_system.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "battle/bonus_components.h"
#include "battle/crit_utils.h"
#include "battle/damage_data.h"
#include "battle/spell_power_factor_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/vitals_events.h"
#include "classes/priest/priest_heal_utils.h"
#include "classes/shaman/totem_aura_utils.h"
#include "classes/shaman/totem_component.h"
#include "meta/progression_stat_components.h"
#include "platform/log.h"
#include "presentation/number_formatter.h"
#include "presentation/vfx_events.h"
#include "presentation/vfx_record_components.h"
#include "skills/kinds/damage_road.h"
#include "skills/skill_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void ShamanWaveTotemTickSkillSystem::UseSimpleAoeDamageSkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const auto centre = TotemAuraUtils::CoordOf(e.Target);
    if (!centre) return; // a totem off the field heals nobody
    const EntityPtr caster = DamageRoad::CasterOf(e.Caster, node.Get<SourceComponent>());
    const auto* power = caster ? caster->Get<HeroPowerStatComponent>() : nullptr;
    if (!power) {
        Platform::Log::Error("Wave tick " + DamageRoad::NameOf(skill) + " has no caster with hero power: it heals nobody");
        return;
    }
    const auto* spell = caster->Get<SpellDamageBonusComponent>();
    // A caster without the spell bonus component counts as a factor of 1, so the product below is
    // unchanged.
    const float f = spell ? spell->Factor : 1.0f;
    // The sign comes from the skill's factor: 1.2 × 20 power × a bonus of 1 × -0.5 gives -12, a
    // heal of 12.
    const float value = f * static_cast<float>(power->HeroPowerStat) * DamageRoad::BonusFactorOf(caster) *
                        node.Get<SpellPowerFactorComponent>().SpellPowerFactor;
    auto heal = std::make_shared<DamageData>(DamageType::HEALTH, value);
    const EntityList sources = DamageRoad::ChainWithSkill(node.Get<SourceComponent>(), skill);
    // The caster's buffs are told once, before any copy is made, so their changes reach every unit
    // and are not applied again for each one.
    DamageRoad::TellBuffs(DamageRoad::AffectionBuffsOf(caster, false), heal, sources);
    // One roll for the whole tick.
    float critPower = 1.0f;
    // IsCrit also fills in critPower, which is used below only on a crit. With a critPower of 1.5,
    // a base of -12 becomes -18 for all units alike.
    const bool isCrit = CritUtils::IsCrit(caster, skill, critPower);

    const std::vector<Coord> offsets = node.Get<CustomAoeComponent>().CubicDeltaCoords;
    const std::optional<ApplySkillVfxComponent> vfx =
        skill->Has<ApplySkillVfxComponent>() ? std::optional(*skill->Get<ApplySkillVfxComponent>()) : std::nullopt;
    for (const Coord& offset : offsets) {
        const EntityPtr unit = TotemAuraUtils::UnitAt(*centre, offset);
        // Empty units and totems are skipped. There is no party member test here, so any other
        // unit found on these cells is healed.
        if (!unit || unit->Has<EmptyUnitComponent>() || unit->Has<TotemComponent>()) continue;
        // Each unit gets its own copy: its incoming buffs may change it.
        auto copy = std::make_shared<DamageData>(*heal * (isCrit ? critPower : 1.0f));
        copy->IsCrit = isCrit;
        // The unit's incoming buffs have to see the copy before it is sent, or they could not
        // change this heal.
        DamageRoad::TellBuffs(DamageRoad::AffectionBuffsOf(unit, true), copy, sources);
        unit->SendEvent(DealDamageEvent(sources, copy));
        // The event's target gets no effect of its own, even when it is among the healed units.
        if (vfx && unit != e.Target) unit->SendEvent(AddVfxEvent(vfx->TargetEffectName, unit, vfx->IsScalable, false));
    }
}

void ShamanWaveTotemTickSkillSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr skill = node.EntityPtr();
    const std::optional<float> power = PriestHealUtils::OwnerHeroPower(*skill);
    if (!power) return; // a tick skill that no hero owns: the plain key answers
    const float heal = std::fabs(node.Get<SpellPowerFactorComponent>().SpellPowerFactor * *power);
    PriestHealUtils::AnswerNarrative(e, skill, {NumberFormatter::GetFloatFormat(heal)});
}

} // namespace Brevane
