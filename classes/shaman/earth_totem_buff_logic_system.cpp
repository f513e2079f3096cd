#include "classes/shaman/earth_totem_buff_logic_system.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "battle/bonus_components.h"
#include "battle/source_component.h"
#include "battle/spell_power_factor_component.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_kind_utils.h"
#include "classes/priest/priest_heal_utils.h"
#include "classes/shaman/totem_aura_utils.h"
#include "classes/shaman/totem_buffs.h"
#include "ecs/group.h"
#include "meta/hero_components.h"
#include "meta/progression_stat_components.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/skill_components.h"

namespace Brevane::Logic {

using OstrumEcs::EntityPtr;

void EarthTotemBuffLogicSystem::Buff(AddBuffEvent&, AppliedBuffNode& node) {
    const EntityPtr aura = node.EntityPtr();
    const std::string name = DamageRoad::NameOf(aura);
    const EntityPtr totem = OstrumEcs::EcsGroupController::GetGroupOwner(node.Get<BuffGroupComponent>());
    const std::optional<Pellwick::OffsetCoord> centre = TotemAuraUtils::CoordOf(totem);
    if (!centre) {
        Platform::Log::Error("Earth aura " + name + ": its totem is on no hex of the battlefield; it shields nobody");
        return;
    }
    const EntityPtr caster = TotemAuraUtils::FirstWith<HeroComponent>(node.Get<SourceComponent>().Sources);
    if (!caster) {
        Platform::Log::Error("Earth aura " + name + " was summoned by no hero: it has no capacity and shields nobody");
        return;
    }
    const auto* spell = caster->Get<SpellDamageBonusComponent>();
    const auto* power = caster->Get<HeroPowerStatComponent>();
    const float f = spell ? spell->Factor : 1.0f;
    const float p = power ? static_cast<float>(power->HeroPowerStat) : 0.0f;
    node.Get<EarthTotemBuffComponent>().DamageCapacity =
        std::fabs(f * (node.Get<SpellPowerFactorComponent>().SpellPowerFactor * p));

    // The aura ends its own chain, so every protective buff hands its hits to it.
    node.Get<SourceComponent>().Sources.push_back(aura);
    const std::vector<Coord> offsets = node.Get<CustomAoeComponent>().CubicDeltaCoords;
    const std::string protectivePath = node.Get<EarthTotemBuffComponent>().DamageReducingBuffConfigPath;
    for (const Coord& offset : offsets) {
        // A hit on a unit shielded earlier may already have spent the capacity.
        if (!aura->Has<BuffGroupComponent>()) break;
        const EntityPtr target = TotemAuraUtils::UnitAt(*centre, offset);
        if (!target) continue;
        const EntityPtr protective = PriestHealUtils::CreateFromRecord(protectivePath, "Earth aura " + name);
        if (!protective) break; // the same record would fail for every other hex
        aura->Get<EarthTotemBuffComponent>()->Buffs.push_back(protective);
        BuffKindUtils::SetSources(protective, aura->Get<SourceComponent>()->Sources);
        protective->SendEvent(UseBuffEvent(target, std::nullopt));
    }
    if (const auto* source = aura->Get<SourceComponent>()) TotemAuraUtils::ApplySpellPowerPerk(caster, source->Sources);
}

void EarthTotemBuffLogicSystem::HandleDamageDecreasing(BuffDamageReceivedEvent& e, AppliedBuffNode& node) {
    if (e.Damages.empty()) return;
    auto& earth = node.Get<EarthTotemBuffComponent>();
    const DamageTypeFloatTuple first = e.Damages.front();
    const float factor = earth.DamageReducingFactor;
    // Without a reducing factor the whole hit is covered and costs nothing.
    const float covered = factor > 0.0f ? std::min(first.Value, earth.DamageCapacity / factor) : first.Value;
    earth.DamageCapacity -= covered * factor;
    // Only the first entry comes back, reduced.
    e.Damages = {DamageTypeFloatTuple(first.DamageType, first.Value - covered + covered * factor)};
    if (earth.DamageCapacity <= 0.0f) node.EntityPtr()->SendEvent(EndBuffEvent(false, false));
}

void EarthTotemBuffLogicSystem::RevertBuff(OstrumEcs::NodeRemoveEvent&, AppliedBuffNode& node) {
    // A copy: ending a protective buff may reach back here.
    const std::vector<EntityPtr> protectives = node.Get<EarthTotemBuffComponent>().Buffs;
    for (const EntityPtr& protective : protectives) {
        // One that has ended already (with its unit, or by itself) is left as it is.
        if (!protective || !protective->IsRegistered() || !protective->Has<BuffGroupComponent>()) continue;
        protective->SendEvent(EndBuffEvent(false, false));
    }
    TotemAuraUtils::MarkDead(OstrumEcs::EcsGroupController::GetGroupOwner(node.Get<BuffGroupComponent>()));
    TotemAuraUtils::RevertSpellPowerPerk(BuffKindUtils::FirstUnit(node.Get<SourceComponent>().Sources));
}

} // namespace Brevane::Logic
