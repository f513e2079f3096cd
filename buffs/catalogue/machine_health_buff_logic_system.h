#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// Raises the fixed machine health bonus of the buff group's owner by its value at the buff's level.
class MachineHealthBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedBuffNode = Nodes::MachineHealthBuffLogicSystem_AppliedBuffNode;
    using BuffNode = Nodes::MachineHealthBuffLogicSystem_BuffNode;

    void ChangeStat(AddBuffEvent& e, AppliedBuffNode& node);
    void RevertStat(EndBuffEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<MachineHealthBuffLogicSystem>& b) {
        b.On<&MachineHealthBuffLogicSystem::ChangeStat>(0);
        b.On<&MachineHealthBuffLogicSystem::RevertStat>(0);
    }

private:
    static void Change(AppliedBuffNode& node, bool isRevert);
};

} // namespace Brevane::Logic
