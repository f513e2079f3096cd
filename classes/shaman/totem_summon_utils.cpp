/*
 * Puts totems on the field for the totem skills, reads aura records for descriptions and heals the
 * weakest party member near a wave totem. Summon fills the source chain that its caller can pass
 * on, for instance to the neighbour heal. The heal takes its strength from the caster's perk and
 * power but its area from the tick skill's record, then reads the units from the live grid around
 * the totem.
 */
#include "classes/shaman/totem_summon_utils.h"
#include "battle/health_utils.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "battle/battle_unit_component.h"
#include "battle/damage_data.h"
#include "battle/health_components.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "buffs/initial_buffs_component.h"
#include "classes/priest/priest_heal_utils.h"
#include "classes/shaman/shaman_perk_markers.h"
#include "classes/shaman/totem_aura_utils.h"
#include "config/service/ecs_config_service.h"
#include "ecs/group.h"
#include "meta/progression_stat_components.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/kinds/summon_utils.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

EntityPtr TotemSummonUtils::Summon(const ApplySkillEvent& e, const EntityPtr& skill, const SourceComponent& source,
                                   const std::string& totemPath, std::vector<EntityPtr>& sources) {
    // Whatever the caller's vector held is replaced, and it is filled even when the summoning then
    // fails.
    sources = source.Sources;
    sources.push_back(skill);
    const EntityPtr totem = SummonUtils::SummonUnitOnField(e.Target, sources, totemPath);
    if (!totem) return nullptr; // off the field nothing is summoned; a broken record is logged there
    // Set before activation, so the totem already counts as a battle unit when its aura arrives.
    totem->AddComponentIfAbsent(OstrumEcs::NewComponent<BattleUnitComponent>());
    // Activation applies the totem's initial buffs, its aura first.
    totem->AddComponentIfAbsent(OstrumEcs::NewComponent<ActiveComponent>());
    return totem;
}

EntityPtr TotemSummonUtils::FirstInitialBuff(const std::string& totemPath, const std::string& purpose) {
    // Two records are read in turn, the totem's and then that of its first initial buff; no totem
    // is put on the field for it.
    const EntityPtr totem = PriestHealUtils::ReadRecord(totemPath, purpose);
    if (!totem) return nullptr;
    const auto* initial = totem->Get<InitialBuffsComponent>();
    if (!initial || initial->Buffs.empty()) {
        Platform::Log::Error(purpose + ": the totem \"" + totemPath + "\" has no initial buff to describe");
        return nullptr;
    }
    return PriestHealUtils::ReadRecord(initial->Buffs.front(), purpose);
}

EntityPtr TotemSummonUtils::OwnerOf(const OstrumEcs::Entity& skill) {
    const auto* group = skill.Get<SkillsGroupComponent>();
    return group ? OstrumEcs::EcsGroupController::GetGroupOwner(*group) : nullptr;
}

void TotemSummonUtils::HealWeakestNeighbour(const EntityPtr& caster, const EntityPtr& totem,
                                            const std::vector<EntityPtr>& sources) {
    const auto* perk = caster ? caster->Get<EarthTotemHealWeakestPerkComponent>() : nullptr;
    if (!perk) return;
    const float factor = perk->SpellPowerFactor;
    const auto* power = caster->Get<HeroPowerStatComponent>();
    if (!power) {
        Platform::Log::Error("Wave totem heal: the caster " + DamageRoad::NameOf(caster) +
                             " has no hero power; nobody is healed");
        return;
    }
    // The record serves for its offsets alone; the tick skill itself is not used here.
    const EntityPtr tick = PriestHealUtils::ReadRecord(WAVE_TICK_SKILL_PATH, "Wave totem heal");
    const auto* area = tick ? tick->Get<CustomAoeComponent>() : nullptr;
    if (!area) {
        if (tick) Platform::Log::Error(std::string("Wave totem heal: \"") + WAVE_TICK_SKILL_PATH + "\" covers no hexes");
        return;
    }
    const std::vector<Coord> offsets = area->CubicDeltaCoords;
    const auto centre = TotemAuraUtils::CoordOf(totem);
    if (!centre) return;

    EntityPtr weakest;
    // Means nothing until a first unit is chosen, which is why the test below looks at weakest
    // first. With shares 0.8, 0.35 and 0.35 the second unit is taken and the third does not
    // replace it. A unit at full health can be chosen too, when no neighbour has a lower share.
    float lowest = 0.0f;
    for (const Coord& offset : offsets) {
        const EntityPtr unit = TotemAuraUtils::UnitAt(*centre, offset);
        if (!unit || !unit->Has<PartyMemberComponent>()) continue;
        const auto* health = unit->Get<HealthComponent>();
        const std::optional<float> share = health ? HealthUtils::ShareOf(*health) : std::nullopt;
        if (!share) continue; // no maximum health, no share to compare
        // Strictly lower only: among equal shares the one met first stays.
        if (!weakest || *share < lowest) {
            weakest = unit;
            lowest = *share;
        }
    }
    if (!weakest) return;
    // A factor of 0.5 and a power of 120 give a heal of 60, whatever health the unit lacks.
    const float value = factor * static_cast<float>(power->HeroPowerStat);
    // The heal travels as a DealDamageEvent on HEALTH and keeps the sign of factor times power. It
    // goes straight to the unit with the caller's chain as its sources.
    weakest->SendEvent(DealDamageEvent(sources, std::make_shared<DamageData>(DamageType::HEALTH, value)));
}

} // namespace Brevane
