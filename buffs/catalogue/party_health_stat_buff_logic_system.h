#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// Raises the party health stat of the unit holding the buff by its value at the buff's level.
class PartyHealthStatBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedHealthStatBuffNode = Nodes::PartyHealthStatBuffLogicSystem_AppliedHealthStatBuffNode;
    using HealthStatBuffNode = Nodes::PartyHealthStatBuffLogicSystem_HealthStatBuffNode;

    void ChangeStat(AddBuffEvent& e, AppliedHealthStatBuffNode& node);
    void RevertStat(EndBuffEvent& e, AppliedHealthStatBuffNode& node);

    static void Bind(OstrumEcs::Binder<PartyHealthStatBuffLogicSystem>& b) {
        b.On<&PartyHealthStatBuffLogicSystem::ChangeStat>(0);
        b.On<&PartyHealthStatBuffLogicSystem::RevertStat>(0);
    }

private:
    static void Change(AppliedHealthStatBuffNode& node, bool isRevert);
};

} // namespace Brevane::Logic
