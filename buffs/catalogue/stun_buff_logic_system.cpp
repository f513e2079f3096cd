/*
 * Adds the buff's stun to its owner on apply and withdraws it at the end, with the flag to
 * ChangeControlSources choosing which.
 */
#include "buffs/catalogue/stun_buff_logic_system.h"

#include "buffs/catalogue/control_source_utils.h"
#include "skills/unit_skill_components.h"

namespace Brevane::Logic {

void StunBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuffNode& node) {
    ChangeControlSources<StunComponent>(node, false);
}

void StunBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuffNode& node) {
    ChangeControlSources<StunComponent>(node, true);
}

} // namespace Brevane::Logic
