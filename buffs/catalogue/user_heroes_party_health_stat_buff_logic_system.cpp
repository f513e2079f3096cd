/*
 * Spreads a party health buff over the player's heroes through shares_, and answers description
 * requests from the same StatDelta together with the buff's level.
 */
#include "buffs/catalogue/user_heroes_party_health_stat_buff_logic_system.h"

#include <vector>

#include "buffs/catalogue/level_up_description.h"
#include "buffs/catalogue/roster_stat_buffs.h"
#include "meta/stat_events.h"

namespace Brevane::Logic {

namespace {

// Apply, Revert and GiveTo all deliver through this one function, so the sign of delta alone tells
// a gain from a withdrawal.
void Send(const OstrumEcs::EntityPtr& hero, const std::vector<OstrumEcs::EntityPtr>& sources, int32_t delta) {
    hero->SendEvent(ChangePartyHealthStatEvent(sources, delta));
}

} // namespace

void UserHeroesPartyHealthStatBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuffNode& node) {
    shares_.Apply(node, &UserHeroesPartyHealthBuffComponent::StatDelta, &Send);
}

void UserHeroesPartyHealthStatBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuffNode& node) {
    shares_.Revert(node, &Send);
}

void UserHeroesPartyHealthStatBuffLogicSystem::GetDescription(GetDescriptionEvent& e, BuffNode& node) {
    LevelUpDescription::Answer(e, node.GetEntity(), node.Get<UserHeroesPartyHealthBuffComponent>().StatDelta,
                               node.Get<LevelComponent>().Level);
}

// Must run before the perks are equipped anew for a newcomer, as the mastery system's UpdateStat
// does.
void UserHeroesPartyHealthStatBuffLogicSystem::GiveAppliedTo(const OstrumEcs::EntityPtr& hero) {
    shares_.GiveTo(hero, &Send);
}

} // namespace Brevane::Logic
