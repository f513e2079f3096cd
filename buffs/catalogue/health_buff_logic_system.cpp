/*
 * Turns the start and the end of a buff into a ChangeHealthBonusEvent for the group's owner, and
 * writes no health value itself.
 */
#include "buffs/catalogue/health_buff_logic_system.h"

#include "battle/source_component.h"
#include "battle/vitals_events.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/stat_buffs.h"

namespace Brevane::Logic {

void HealthBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuffNode& node) { Change(node, false); }

void HealthBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuffNode& node) { Change(node, true); }

void HealthBuffLogicSystem::Change(AppliedBuffNode& node, bool isRevert) {
    auto owner = BuffOwnerUtils::GroupOwnerOf(node);
    // The event is the only effect, so a buff whose group has no owner changes nothing.
    if (!owner) return;
    const HealthBuffComponent& buff = node.Get<HealthBuffComponent>();
    // FixedDelta passes through BuffDelta in its own type and becomes a float only afterwards.
    owner->SendEvent(ChangeHealthBonusEvent(node.Get<SourceComponent>().Sources,
                                            static_cast<float>(BuffDelta(buff.FixedDelta, isRevert)),
                                            BuffDelta(buff.FactorDelta, isRevert)));
}

} // namespace Brevane::Logic
