/*
 * Adds each mastery change to the stat in place, stopping at the 32-bit ends instead of wrapping.
 */
#include "meta/hero_mastery_stat_system.h"

#include "battle/number_utils.h"
#include "meta/progression_stat_components.h"

namespace Brevane {

void HeroMasteryStatSystem::UpdateStat(ChangeHeroMasteryStatEvent& e, StatNode& node) {
    int32_t& stat = node.Get<HeroMasteryStatComponent>().HeroMasteryStat;
    stat = AddSaturated(stat, e.Delta);
}

} // namespace Brevane
