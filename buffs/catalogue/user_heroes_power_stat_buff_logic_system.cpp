/*
 * Turns a buff's StatDelta into ChangeHeroPowerStatEvent on heroes and leaves the record of
 * applied buffs to shares_. ChangeStat, RevertStat and GiveAppliedTo all hand shares_ the same
 * Send, so here a hero's power changes only through that event.
 */
#include "buffs/catalogue/user_heroes_power_stat_buff_logic_system.h"

#include <vector>

#include "buffs/catalogue/level_up_description.h"
#include "buffs/catalogue/roster_stat_buffs.h"
#include "meta/stat_events.h"

namespace Brevane::Logic {

namespace {

void Send(const OstrumEcs::EntityPtr& hero, const std::vector<OstrumEcs::EntityPtr>&, int32_t delta) {
    hero->SendEvent(ChangeHeroPowerStatEvent(delta));
}

} // namespace

void UserHeroesPowerStatBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuffNode& node) {
    shares_.Apply(node, &UserHeroesPowerBuffComponent::StatDelta, &Send);
}

void UserHeroesPowerStatBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuffNode& node) {
    // No StatDelta is named here, unlike in ChangeStat: how much each hero gives back is up to
    // shares_.
    shares_.Revert(node, &Send);
}

void UserHeroesPowerStatBuffLogicSystem::GetDescription(GetDescriptionEvent& e, BuffNode& node) {
    LevelUpDescription::Answer(e, node.GetEntity(), node.Get<UserHeroesPowerBuffComponent>().StatDelta,
                               node.Get<LevelComponent>().Level);
}

void UserHeroesPowerStatBuffLogicSystem::GiveAppliedTo(const OstrumEcs::EntityPtr& hero) {
    shares_.GiveTo(hero, &Send);
}

} // namespace Brevane::Logic
