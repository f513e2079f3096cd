#include "classes/necro/skeleton_perk_logic_system.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/bonus_components.h"
#include "battle/damage_data.h"
#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "classes/hero_class_markers.h"
#include "classes/necro/necro_perk_components.h"
#include "classes/shaman/totem_component.h"
#include "ecs/ecs.h"
#include "meta/progression_stat_components.h"
#include "platform/log.h"
#include "registry/nodes/battle.h"
#include "skills/kinds/damage_road.h"
#include "skills/unit_skill_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// The player's selected hero when it is a Necro; none otherwise.
EntityPtr NecroHero() {
    const auto node = OstrumEcs::Ecs::FirstNode<Nodes::BattleLoadingSystem_SelectedPlayerHeroNode>();
    if (!node) return nullptr;
    EntityPtr hero = node->EntityPtr();
    return hero->Has<NecroComponent>() ? hero : nullptr;
}

// Moves the hero's cast factor and spell factor by `skeletons` shares of the perk; a stat the hero
// lacks is left alone and logged, the other still moves.
void ShiftMageBonuses(const EntityPtr& hero, const SkeletonMagePerkComponent& perk, float skeletons,
                      const EntityPtr& skeleton) {
    if (auto* cast = hero->Get<CastSpeedComponent>())
        cast->CastDurationFactor -= skeletons * perk.CastSpeedDelta;
    else
        Platform::Log::Error("Skeleton mages: the Necro " + DamageRoad::NameOf(hero) +
                             " has no cast speed; its casts are not changed by " + DamageRoad::NameOf(skeleton));
    if (auto* spell = hero->Get<SpellDamageBonusComponent>())
        spell->Factor += skeletons * perk.SpellPowerBonus;
    else
        Platform::Log::Error("Skeleton mages: the Necro " + DamageRoad::NameOf(hero) +
                             " has no spell damage bonus; its heals are not changed by " +
                             DamageRoad::NameOf(skeleton));
}

// The units the golem death heal reaches: every active unit on the field, the boss included, but
// the dead, totems, golems and empty hexes. A snapshot: a heal may change the node map.
std::vector<EntityPtr> HealTargets() {
    std::vector<EntityPtr> targets;
    for (const auto& node : OstrumEcs::Ecs::NodesOf<Nodes::EndBattleSystem_ActiveUnitNode>()) {
        const EntityPtr unit = node->EntityPtr();
        if (unit->Has<DeadComponent>() || unit->Has<TotemComponent>() || unit->Has<GolemComponent>() ||
            unit->Has<EmptyUnitComponent>())
            continue;
        targets.push_back(unit);
    }
    return targets;
}

} // namespace

void SkeletonPerkLogicSystem::AddSkeletonBonuses(OstrumEcs::NodeAddedEvent&, ActiveSkeletonNode& node) {
    const EntityPtr hero = NecroHero();
    const auto* perk = hero ? hero->Get<SkeletonMagePerkComponent>() : nullptr;
    if (!perk) return;
    ShiftMageBonuses(hero, *perk, 1.0f, node.EntityPtr());
}

void SkeletonPerkLogicSystem::RemoveSkeletonBonuses(OstrumEcs::NodeRemoveEvent&, ActiveSkeletonNode& node) {
    const EntityPtr hero = NecroHero();
    const auto* perk = hero ? hero->Get<SkeletonMagePerkComponent>() : nullptr;
    if (!perk) return;
    // The perk's values now: no record is kept of what the skeleton added.
    ShiftMageBonuses(hero, *perk, -1.0f, node.EntityPtr());
}

void SkeletonPerkLogicSystem::RemoveSkeletonBonuses(OstrumEcs::NodeRemoveEvent&, GolemNode& node) {
    const EntityPtr hero = NecroHero();
    const auto* perk = hero ? hero->Get<GolemDeathHealPerkComponent>() : nullptr;
    if (!perk) return;
    const EntityPtr golem = node.EntityPtr();
    const auto* spell = hero->Get<SpellDamageBonusComponent>();
    const auto* power = hero->Get<HeroPowerStatComponent>();
    if (!spell || !power) {
        Platform::Log::Error("Golem death heal: the Necro " + DamageRoad::NameOf(hero) + " has no " +
                             (spell ? "hero power" : "spell damage bonus") + "; " + DamageRoad::NameOf(golem) +
                             " leaves without a heal");
        return;
    }
    const float value = -(spell->Factor * static_cast<float>(power->HeroPowerStat) * perk->HealFactor);
    const auto heal = std::make_shared<DamageData>(DamageType::HEALTH, value);
    EntityList chain = node.Get<SourceComponent>().Sources;
    chain.push_back(golem);
    for (const EntityPtr& target : HealTargets()) {
        if (!target->IsRegistered()) continue;
        target->SendEvent(DealDamageEvent(chain, heal));
    }
}

} // namespace Brevane
