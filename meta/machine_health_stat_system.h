#pragma once
#include "ecs/system.h"
#include "meta/stat_events.h"
#include "registry/nodes/meta.h"

namespace Brevane {

// Keeps the hero's machine health stat and hands every change on to its machine health bonus,
// which reaches the machine units on the field.
class MachineHealthStatSystem : public OstrumEcs::EcsSystem {
public:
    using StatNode = Nodes::MachineHealthStatSystem_StatNode;
    using ActiveStatNode = Nodes::MachineHealthStatSystem_ActiveStatNode;

    void UpdateStat(ChangeMachineHealthStatEvent& e, StatNode& node);

    static void Bind(OstrumEcs::Binder<MachineHealthStatSystem>& b) {
        b.On<&MachineHealthStatSystem::UpdateStat>(0);
    }
};

} // namespace Brevane
