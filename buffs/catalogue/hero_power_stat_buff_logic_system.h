#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// Raises the power stat of the hero holding the buff by its value at the buff's level.
class HeroPowerStatBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedHeroPowerStatBuffNode = Nodes::HeroPowerStatBuffLogicSystem_AppliedHeroPowerStatBuffNode;
    using HeroPowerStatBuffNode = Nodes::HeroPowerStatBuffLogicSystem_HeroPowerStatBuffNode;

    void ChangeStat(AddBuffEvent& e, AppliedHeroPowerStatBuffNode& node);
    void RevertStat(EndBuffEvent& e, AppliedHeroPowerStatBuffNode& node);

    static void Bind(OstrumEcs::Binder<HeroPowerStatBuffLogicSystem>& b) {
        b.On<&HeroPowerStatBuffLogicSystem::ChangeStat>(0);
        b.On<&HeroPowerStatBuffLogicSystem::RevertStat>(0);
    }

private:
    static void Change(AppliedHeroPowerStatBuffNode& node, bool isRevert);
};

} // namespace Brevane::Logic
