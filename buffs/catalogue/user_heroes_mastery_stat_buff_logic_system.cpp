/*
 * Spreads the mastery buff over the roster through shares_, and also brings a newly added hero up
 * to date. For the newcomer it first asks each roster-wide buff system, itself included, to hand
 * over his shares, then unequips and equips the user's perks.
 */
#include "buffs/catalogue/user_heroes_mastery_stat_buff_logic_system.h"

#include <vector>

#include "items/item_events.h"
#include "buffs/catalogue/machine_health_stat_buff_logic_system.h"
#include "buffs/catalogue/roster_stat_buffs.h"
#include "buffs/catalogue/user_heroes_health_stat_buff_logic_system.h"
#include "buffs/catalogue/user_heroes_party_armor_stat_buff_logic_system.h"
#include "buffs/catalogue/user_heroes_party_damage_stat_buff_logic_system.h"
#include "buffs/catalogue/user_heroes_party_health_stat_buff_logic_system.h"
#include "buffs/catalogue/user_heroes_power_stat_buff_logic_system.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "items/user_components.h"
#include "meta/perk_components.h"
#include "meta/stat_events.h"
#include "registry/nodes/ui_screens.h"

namespace Brevane::Logic {

namespace {

// Mastery is sent as the same event as the party health buff, so both land on one stat.
void Send(const OstrumEcs::EntityPtr& hero, const std::vector<OstrumEcs::EntityPtr>& sources, int32_t delta) {
    hero->SendEvent(ChangePartyHealthStatEvent(sources, delta));
}

// The fold over the comma operator runs once per listed system, in the order given. A new
// roster-wide buff system must be added to the list in UpdateStat, or newcomers miss its buffs.
template <class... Systems> void GiveAppliedOf(const OstrumEcs::EntityPtr& hero) {
    (
        [&] {
            // Systems that are not registered are skipped before GetSystem is asked for them.
            if (OstrumEcs::Ecs::IsSystemRegistered<Systems>())
                OstrumEcs::Ecs::GetSystem<Systems>().GiveAppliedTo(hero);
        }(),
        ...);
}

} // namespace

void UserHeroesMasteryStatBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuffNode& node) {
    shares_.Apply(node, &UserHeroesMasteryBuffComponent::StatDelta, &Send);
}

void UserHeroesMasteryStatBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuffNode& node) {
    shares_.Revert(node, &Send);
}

void UserHeroesMasteryStatBuffLogicSystem::GiveAppliedTo(const OstrumEcs::EntityPtr& hero) {
    shares_.GiveTo(hero, &Send);
}

void UserHeroesMasteryStatBuffLogicSystem::UpdateStat(OstrumEcs::NodeAddedEvent&, SelfHeroNode& node) {
    const OstrumEcs::EntityPtr hero = node.EntityPtr();
    // The newcomer's share first: the perks' unequip below takes back what their buffs gave, the
    // newcomer's part of it included, and their equip gives it to the whole roster again.
    GiveAppliedOf<UserHeroesHealthStatBuffLogicSystem, UserHeroesMasteryStatBuffLogicSystem,
                  UserHeroesPartyArmorStatBuffLogicSystem, UserHeroesPartyDamageStatBuffLogicSystem,
                  UserHeroesPartyHealthStatBuffLogicSystem, UserHeroesPowerStatBuffLogicSystem,
                  MachineHealthStatBuffLogicSystem>(hero);

    const auto user = OstrumEcs::Ecs::FirstNode<Nodes::TopPanelSystem_SelfUserNode>();
    // With no user or no user group the perks are left alone, but the hero keeps the shares given
    // above.
    if (!user) return;
    const auto group = user->GetEntity().GetShared<UserGroupComponent>();
    if (!group) return;
    for (const OstrumEcs::EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(*group)) {
        // The group also holds members that are not perks, and those must not be equipped anew.
        if (!member->Has<PerkComponent>()) continue;
        member->SendEvent(UnequipEvent());
        // The perk goes back into the very group it was found in.
        member->SendEvent(EquipEvent(group, std::nullopt));
    }
}

} // namespace Brevane::Logic
