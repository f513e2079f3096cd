#include "classes/priest/priest_shield_buff_system.h"

#include <memory>
#include <optional>
#include <string>

#include "battle/shield_data.h"
#include "battle/source_component.h"
#include "battle/spell_power_factor_component.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "buffs/catalogue/buff_owner_utils.h"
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
    for (const EntityPtr& source : sources)
        if (source && source->Has<UnitComponent>()) caster = source;
    if (caster)
        if (const auto* power = caster->Get<HeroPowerStatComponent>()) return power->HeroPowerStat;
    if (const auto hero = OstrumEcs::Ecs::FirstNode<Nodes::BattleLoadingSystem_SelectedPlayerHeroNode>())
        if (const auto* power = hero->EntityPtr()->Get<HeroPowerStatComponent>()) return power->HeroPowerStat;
    return std::nullopt;
}

void RaiseShield(const EntityPtr& buff, const EntityPtr& owner, float amount) {
    if (!owner) {
        Platform::Log::Error("The shield buff " + DamageRoad::NameOf(buff) + " joined a group without an owner");
        return;
    }
    owner->SendEvent(IncreaseShieldEvent(amount, buff));
}

} // namespace

void PriestShieldBuffSystem::AddNewShield(OstrumEcs::NodeAddedEvent&, NewShieldBuffNode& node) {
    const EntityPtr buff = node.EntityPtr();
    const EntityPtr owner = BuffOwnerUtils::GroupOwnerOf(node);
    const ShieldDataComponent* data = buff->Get<ShieldDataComponent>();
    if (!data) {
        // The end and the break of every shield are bound to buffs with shield data: a shield
        // sized by power gets a size of 0 (which still reads as "sized by power"), so that it
        // goes with its buff and its drain ends the buff.
        buff->AddComponent(OstrumEcs::NewComponent<ShieldDataComponent>());
        data = buff->Get<ShieldDataComponent>();
    }
    if (data && data->ShieldSize > 0.0f) {
        RaiseShield(buff, owner, data->ShieldSize);
        return;
    }
    const std::optional<int32_t> power = ShieldPowerOf(node.Get<SourceComponent>().Sources);
    if (!power) {
        Platform::Log::Error("The shield buff " + DamageRoad::NameOf(buff) +
                             " has no caster with hero power in its chain and no selected hero: no shield");
        return;
    }
    RaiseShield(buff, owner, node.Get<SpellPowerFactorComponent>().SpellPowerFactor * static_cast<float>(*power));
}

void PriestShieldBuffSystem::AddNewShield(OstrumEcs::NodeAddedEvent&, NoSpellPowerBuffNode& node) {
    RaiseShield(node.EntityPtr(), BuffOwnerUtils::GroupOwnerOf(node), node.Get<ShieldDataComponent>().ShieldSize);
}

void PriestShieldBuffSystem::EndShield(EndBuffEvent&, ShieldNode& node) {
    const EntityPtr owner = BuffOwnerUtils::GroupOwnerOf(node);
    if (!owner) return;
    owner->SendEvent(RemoveShieldEvent(node.EntityPtr()));
}

void PriestShieldBuffSystem::BreakShield(ShieldBreakedEvent&, ShieldNode& node) {
    node.EntityPtr()->SendEvent(EndBuffEvent(false, false));
}

} // namespace Brevane
