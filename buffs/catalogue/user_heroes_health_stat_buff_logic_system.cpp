/*
 * Spreads a health stat buff over the player's heroes through shares_, which calls Send for each
 * hero's part, and answers description requests from the same Delta and the buff's level.
 */
#include "buffs/catalogue/user_heroes_health_stat_buff_logic_system.h"

#include <vector>

#include "buffs/catalogue/level_up_description.h"
#include "buffs/catalogue/roster_stat_buffs.h"
#include "meta/stat_events.h"

namespace Brevane::Logic {

namespace {

void Send(const OstrumEcs::EntityPtr& hero, const std::vector<OstrumEcs::EntityPtr>& sources, int32_t delta) {
    hero->SendEvent(ChangeHeroHealthStatEvent(sources, delta));
}

} // namespace

void UserHeroesHealthStatBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuffNode& node) {
    shares_.Apply(node, &UserHeroesHealthStatBuffComponent::Delta, &Send);
}

// No stat field is passed here, so the amount to take back has to come from what shares_ holds.
void UserHeroesHealthStatBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuffNode& node) {
    shares_.Revert(node, &Send);
}

void UserHeroesHealthStatBuffLogicSystem::GetDescription(GetDescriptionEvent& e, BuffNode& node) {
    LevelUpDescription::Answer(e, node.GetEntity(), node.Get<UserHeroesHealthStatBuffComponent>().Delta,
                               node.Get<LevelComponent>().Level);
}

// Called when a hero joins the roster, from UserHeroesMasteryStatBuffLogicSystem::UpdateStat.
void UserHeroesHealthStatBuffLogicSystem::GiveAppliedTo(const OstrumEcs::EntityPtr& hero) {
    shares_.GiveTo(hero, &Send);
}

} // namespace Brevane::Logic
