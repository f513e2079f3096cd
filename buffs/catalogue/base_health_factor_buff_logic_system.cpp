/*
 * Sends the owner a health bonus change when a buff joins and again, with the revert flag set,
 * when it ends.
 */
#include "buffs/catalogue/base_health_factor_buff_logic_system.h"

#include "battle/source_component.h"
#include "battle/vitals_events.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/stat_buffs.h"

namespace Brevane {

void BaseHealthFactorBuffLogicSystem::ChangeStat(AddBuffEvent&, StatBuffNode& node) { Change(node, false); }

void BaseHealthFactorBuffLogicSystem::RevertStat(EndBuffEvent&, StatBuffNode& node) { Change(node, true); }

void BaseHealthFactorBuffLogicSystem::Change(StatBuffNode& node, bool isRevert) {
    auto owner = BuffOwnerUtils::FirstUnitOf(node);
    if (!owner) return;
    // The amount before the factor is 0 both ways, so this kind contributes through FactorDelta
    // alone.
    owner->SendEvent(ChangeHealthBonusEvent(node.Get<SourceComponent>().Sources, 0.0f,
                                            BuffDelta(node.Get<BaseHealthFactorBuffComponent>().FactorDelta, isRevert)));
}

} // namespace Brevane
