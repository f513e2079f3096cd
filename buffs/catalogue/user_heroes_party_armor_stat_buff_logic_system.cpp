/*
 * Spreads a party armor buff over the player's heroes, with shares_ working out the parts and Send
 * delivering them.
 */
#include "buffs/catalogue/user_heroes_party_armor_stat_buff_logic_system.h"

#include <vector>

#include "buffs/catalogue/roster_stat_buffs.h"
#include "meta/stat_events.h"

namespace Brevane::Logic {

namespace {

void Send(const OstrumEcs::EntityPtr& hero, const std::vector<OstrumEcs::EntityPtr>& sources, int32_t delta) {
    // Shares are kept as whole numbers and become float only here, so a delta of 5 goes out as
    // 5.0.
    hero->SendEvent(ChangePartyArmorStatEvent(sources, static_cast<float>(delta)));
}

} // namespace

void UserHeroesPartyArmorStatBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuffNode& node) {
    shares_.Apply(node, &UserHeroesPartyArmorBuffComponent::StatDelta, &Send);
}

void UserHeroesPartyArmorStatBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuffNode& node) {
    shares_.Revert(node, &Send);
}

void UserHeroesPartyArmorStatBuffLogicSystem::GiveAppliedTo(const OstrumEcs::EntityPtr& hero) {
    shares_.GiveTo(hero, &Send);
}

} // namespace Brevane::Logic
