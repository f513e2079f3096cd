/*
 * Applies power changes to the stat in place, saturating on overflow, and sends no event onwards.
 */
#include "meta/hero_power_stat_system.h"

#include "battle/number_utils.h"
#include "meta/progression_stat_components.h"

namespace Brevane {

void HeroPowerStatSystem::UpdateStat(ChangeHeroPowerStatEvent& e, StatNode& node) {
    int32_t& stat = node.Get<HeroPowerStatComponent>().HeroPowerStat;
    stat = AddSaturated(stat, e.Delta);
}

} // namespace Brevane
