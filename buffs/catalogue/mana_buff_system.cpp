/*
 * Adds a buff's four mana deltas straight to the ManaComponent of the group's owner when the node
 * is added, and takes them off when it is removed, so they must not change in between.
 */
#include "buffs/catalogue/mana_buff_system.h"

#include "battle/mana_components.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/mana_buff_component.h"

namespace Brevane {

void ManaBuffSystem::ApplyBuff(OstrumEcs::NodeAddedEvent&, AppliedBuffNode& node) {
    auto* mana = BuffOwnerUtils::StatOf<ManaComponent>(BuffOwnerUtils::GroupOwnerOf(node));
    if (!mana) return;
    const ManaBuffComponent& buff = node.Get<ManaBuffComponent>();
    mana->MaxMana += buff.MaxManaDelta;
    mana->Regen += buff.RegenDelta;
    mana->RegenTickRate += buff.RegenTickRateDelta;
    mana->DefaultMana += buff.DefaultManaDelta;
    // Has to follow the change of DefaultMana to include it: a default of 10 with a delta of 5
    // sets 15. The mana held before is overwritten, whether more or less.
    mana->CurrentMana = mana->DefaultMana;
}

void ManaBuffSystem::UnapplyBuff(OstrumEcs::NodeRemoveEvent&, AppliedBuffNode& node) {
    auto* mana = BuffOwnerUtils::StatOf<ManaComponent>(BuffOwnerUtils::GroupOwnerOf(node));
    if (!mana) return;
    const ManaBuffComponent& buff = node.Get<ManaBuffComponent>();
    mana->MaxMana -= buff.MaxManaDelta;
    mana->Regen -= buff.RegenDelta;
    mana->RegenTickRate -= buff.RegenTickRateDelta;
    mana->DefaultMana -= buff.DefaultManaDelta;
    // Current mana stays; the next mana change through the mana system clamps it to the maximum.
}

} // namespace Brevane
