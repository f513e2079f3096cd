/*
 * Settles how large a shield buff is and asks the owner to raise it. JoinShield takes the size
 * from the buff's own shield data or, failing that, from hero power, and passes it to RaiseShield,
 * which sends the owner an event with the amount and the buff.
 */
#include "classes/shield_buff_utils.h"

#include <cstdint>
#include <optional>
#include <string>

#include "battle/shield_data.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "ecs/ecs.h"
#include "meta/progression_stat_components.h"
#include "platform/log.h"
#include "registry/nodes/battle.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// The hero power that sizes a power-based shield: the last unit of the buff's chain, else the hero
// the player brought to the battle. None when neither has a hero power stat.
std::optional<int32_t> ShieldPowerOf(const EntityList& sources) {
    EntityPtr caster;
    // The loop has no break, so a later unit replaces an earlier one: for a chain of skill, unit
    // A, unit B the caster is B.
    for (const EntityPtr& source : sources)
        if (source && source->Has<UnitComponent>()) caster = source;
    // A caster without the stat falls through to the selected hero. A stat of 0 counts as an
    // answer and is returned.
    if (caster)
        if (const auto* power = caster->Get<HeroPowerStatComponent>()) return power->HeroPowerStat;
    if (const auto hero = OstrumEcs::Ecs::FirstNode<Nodes::BattleLoadingSystem_SelectedPlayerHeroNode>())
        if (const auto* power = hero->EntityPtr()->Get<HeroPowerStatComponent>()) return power->HeroPowerStat;
    return std::nullopt;
}

} // namespace

void ShieldBuffUtils::RaiseShield(const EntityPtr& buff, const EntityPtr& owner, float amount, std::string_view kind) {
    if (!owner) {
        Platform::Log::Error("The " + std::string(kind) + " " + DamageRoad::NameOf(buff) +
                             " joined a group without an owner");
        return;
    }
    owner->SendEvent(IncreaseShieldEvent(amount, buff));
}

void ShieldBuffUtils::JoinShield(const EntityPtr& buff, const EntityPtr& owner, const EntityList& sources,
                                 float spellPowerFactor, std::string_view kind) {
    const ShieldDataComponent* data = buff->Get<ShieldDataComponent>();
    if (!data) {
        buff->AddComponent(OstrumEcs::NewComponent<ShieldDataComponent>());
        data = buff->Get<ShieldDataComponent>();
    }
    // A written size of 50 raises 50, whatever the factor and the sources; a size of 0 goes on to
    // hero power.
    if (data && data->ShieldSize > 0.0f) {
        RaiseShield(buff, owner, data->ShieldSize, kind);
        return;
    }
    const std::optional<int32_t> power = ShieldPowerOf(sources);
    if (!power) {
        Platform::Log::Error("The " + std::string(kind) + " " + DamageRoad::NameOf(buff) +
                             " has no caster with hero power in its chain and no selected hero: no shield");
        return;
    }
    // A factor of 1.5 and a power of 200 raise 300. The result is not written back to the shield
    // data here.
    RaiseShield(buff, owner, spellPowerFactor * static_cast<float>(*power), kind);
}

} // namespace Brevane
