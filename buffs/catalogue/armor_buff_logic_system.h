/*
 * Declares the pair of handlers that change a unit's armor when a buff joins and take the change
 * back when it ends.
 */
#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// Raises the armor percentage of the unit whose buff group holds the buff.
class ArmorBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using ArmorBuffNode = Nodes::ArmorBuffLogicSystem_ArmorBuffNode;
    using AppliedArmorBuffNode = Nodes::ArmorBuffLogicSystem_AppliedArmorBuffNode;

    void ChangeStat(AddBuffEvent& e, AppliedArmorBuffNode& node);
    void RevertStat(EndBuffEvent& e, AppliedArmorBuffNode& node);

    static void Bind(OstrumEcs::Binder<ArmorBuffLogicSystem>& b) {
        b.On<&ArmorBuffLogicSystem::ChangeStat>(0);
        // Order 0 runs the revert before BuffsSystem's own EndBuff at 3, which takes the buff out
        // of its group.
        b.On<&ArmorBuffLogicSystem::RevertStat>(0);
    }

private:
    static void Change(AppliedArmorBuffNode& node, bool isRevert);
};

} // namespace Brevane::Logic
