/*
 * Sends a mastery change to the first unit found for the buff at its start and again, with the
 * isRevert flag set, at its end.
 */
#include "buffs/catalogue/hero_mastery_buff_logic_system.h"

#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/progression_stat_buffs.h"
#include "meta/stat_events.h"

namespace Brevane::Logic {

void HeroMasteryBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedHeroMasteryStatBuffNode& node) {
    Change(node, false);
}

void HeroMasteryBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedHeroMasteryStatBuffNode& node) {
    Change(node, true);
}

void HeroMasteryBuffLogicSystem::Change(AppliedHeroMasteryStatBuffNode& node, bool isRevert) {
    // Looked up afresh at both times; where no unit is found, nothing is sent.
    const auto owner = BuffOwnerUtils::FirstUnitOf(node);
    if (!owner) return;
    owner->SendEvent(
        ChangeHeroMasteryStatEvent(BuffDelta(node.Get<HeroMasteryStatBuffComponent>().StatDelta, isRevert)));
}

} // namespace Brevane::Logic
