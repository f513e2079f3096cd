#include "meta/machine_health_stat_system.h"

#include <cstdint>

#include "battle/number_utils.h"
#include "battle/vitals_events.h"
#include "meta/progression_stat_components.h"

namespace Brevane {

void MachineHealthStatSystem::UpdateStat(ChangeMachineHealthStatEvent& e, StatNode& node) {
    int32_t& stat = node.Get<MachineHealthStatComponent>().MachineHealthBonus;
    const int32_t before = stat;
    stat = AddSaturated(stat, e.FixedDelta);
    // What a saturated stat took (it fits: the stat moved towards the delta by at most its size),
    // so the machine bonus keeps following the stat.
    const auto taken = static_cast<int32_t>(static_cast<int64_t>(stat) - before);
    // The stat is a fixed amount of health: the factor part of the change has nothing to act on.
    node.EntityPtr()->SendEvent(ChangeMachineHealthBonusEvent(0.0f, taken));
}

} // namespace Brevane
