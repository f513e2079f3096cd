/*
 * Spreads a party damage buff over the player's heroes through shares_ and answers description
 * requests from the same StatDelta. Unlike its sibling stats, this one works in float.
 */
#include "buffs/catalogue/user_heroes_party_damage_stat_buff_logic_system.h"

#include <vector>

#include "buffs/catalogue/level_up_description.h"
#include "buffs/catalogue/roster_stat_buffs.h"
#include "meta/stat_events.h"

namespace Brevane::Logic {

namespace {

// The sources parameter stays unnamed because the event carries only the delta; it is there to fit
// the callback shape shares_ calls.
void Send(const OstrumEcs::EntityPtr& hero, const std::vector<OstrumEcs::EntityPtr>&, float delta) {
    hero->SendEvent(ChangePartyDamageStatEvent(delta));
}

} // namespace

void UserHeroesPartyDamageStatBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuffNode& node) {
    shares_.Apply(node, &UserHeroesPartyDamageBuffComponent::StatDelta, &Send);
}

void UserHeroesPartyDamageStatBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuffNode& node) {
    shares_.Revert(node, &Send);
}

void UserHeroesPartyDamageStatBuffLogicSystem::GetDescription(GetDescriptionEvent& e, BuffNode& node) {
    LevelUpDescription::Answer(e, node.GetEntity(), node.Get<UserHeroesPartyDamageBuffComponent>().StatDelta,
                               node.Get<LevelComponent>().Level);
}

// UserHeroesMasteryStatBuffLogicSystem calls this for a hero who has just joined the roster.
void UserHeroesPartyDamageStatBuffLogicSystem::GiveAppliedTo(const OstrumEcs::EntityPtr& hero) {
    shares_.GiveTo(hero, &Send);
}

} // namespace Brevane::Logic
