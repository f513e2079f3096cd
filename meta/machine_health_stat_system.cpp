#include "meta/machine_health_stat_system.h"

#include "battle/number_utils.h"
#include "battle/vitals_events.h"
#include "meta/progression_stat_components.h"

namespace Brevane {

void MachineHealthStatSystem::UpdateStat(ChangeMachineHealthStatEvent& e, StatNode& node) {
    int32_t& stat = node.Get<MachineHealthStatComponent>().MachineHealthBonus;
    stat = AddSaturated(stat, e.FixedDelta);
    // The stat is a fixed amount of health: the factor part of the change has nothing to act on.
    node.EntityPtr()->SendEvent(ChangeMachineHealthBonusEvent(0.0f, e.FixedDelta));
}

} // namespace Brevane
