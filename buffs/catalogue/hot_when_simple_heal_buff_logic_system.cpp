#include "buffs/catalogue/hot_when_simple_heal_buff_logic_system.h"

namespace Brevane::Logic {

// The kind's data has no effect of its own: the join and the end leave the holder as it was.
void HotWhenSimpleHealBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedHotWhenSimpleHealBuffNode&) {}

void HotWhenSimpleHealBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedHotWhenSimpleHealBuffNode&) {}

} // namespace Brevane::Logic
