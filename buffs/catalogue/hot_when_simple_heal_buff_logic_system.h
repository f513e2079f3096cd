#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// The chance of a heal over time on a simple heal is configuration data only: joining and ending
// such a buff changes nothing of its holder.
class HotWhenSimpleHealBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using HotWhenSimpleHealBuffNode = Nodes::HotWhenSimpleHealBuffLogicSystem_HotWhenSimpleHealBuffNode;
    using AppliedHotWhenSimpleHealBuffNode =
        Nodes::HotWhenSimpleHealBuffLogicSystem_AppliedHotWhenSimpleHealBuffNode;

    void ChangeStat(AddBuffEvent& e, AppliedHotWhenSimpleHealBuffNode& node);
    void RevertStat(EndBuffEvent& e, AppliedHotWhenSimpleHealBuffNode& node);

    static void Bind(OstrumEcs::Binder<HotWhenSimpleHealBuffLogicSystem>& b) {
        b.On<&HotWhenSimpleHealBuffLogicSystem::ChangeStat>(0);
        b.On<&HotWhenSimpleHealBuffLogicSystem::RevertStat>(0);
    }
};

} // namespace Brevane::Logic
