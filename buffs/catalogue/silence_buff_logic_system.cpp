/*
 * Adds the buff's silence to its owner on apply and withdraws it at the end; the flag given to
 * ChangeControlSources is all that differs.
 */
#include "buffs/catalogue/silence_buff_logic_system.h"

#include "buffs/catalogue/control_source_utils.h"
#include "skills/unit_skill_components.h"

namespace Brevane::Logic {

void SilenceBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuffNode& node) {
    ChangeControlSources<SilenceComponent>(node, false);
}

void SilenceBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuffNode& node) {
    ChangeControlSources<SilenceComponent>(node, true);
}

} // namespace Brevane::Logic
