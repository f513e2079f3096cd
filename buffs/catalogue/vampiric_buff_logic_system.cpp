/*
 * Adds the buff's factor to the group owner's total when the buff's node appears and subtracts it
 * when the node goes. Plain sums let buffs leave in any order: 0.1 and 0.2 make 0.3, and 0.2
 * remains after the first ends. UnapplyBuff reads the factor again, so it must not change while
 * applied.
 */
#include "buffs/catalogue/vampiric_buff_logic_system.h"

#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/stat_buffs.h"

namespace Brevane::Logic {

VampiricComponent& VampiricBuffLogicSystem::GetVampiricOrAddNew(const OstrumEcs::EntityPtr& entity) {
    if (auto* vampiric = entity->Get<VampiricComponent>()) return *vampiric;
    return *entity->Add<VampiricComponent>();
}

void VampiricBuffLogicSystem::ApplyBuff(OstrumEcs::NodeAddedEvent&, AppliedBuffNode& node) {
    auto owner = BuffOwnerUtils::GroupOwnerOf(node);
    if (!owner) return;
    GetVampiricOrAddNew(owner).VampiricFactor += node.Get<VampiricBuffComponent>().VampiricFactor;
}

void VampiricBuffLogicSystem::UnapplyBuff(OstrumEcs::NodeRemoveEvent&, AppliedBuffNode& node) {
    // Nothing was added to an owner that has since lost its component: no new one goes negative.
    auto* vampiric = BuffOwnerUtils::StatOf<VampiricComponent>(BuffOwnerUtils::GroupOwnerOf(node));
    if (!vampiric) return;
    vampiric->VampiricFactor -= node.Get<VampiricBuffComponent>().VampiricFactor;
}

} // namespace Brevane::Logic
