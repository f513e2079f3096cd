#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs.h"

namespace Brevane {

// A master buff that applies its children when it joins its owner, passes its stack changes on to
// them and ends them with itself; a child may turn its own end into the master's.
class MultiBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedBuffNode = Nodes::MultiBuffLogicSystem_AppliedBuffNode;
    using ChildBuffNode = Nodes::MultiBuffLogicSystem_ChildBuffNode;

    // The stack forward: the received event itself goes to every child in turn.
    void ApplyBuffs(ChangeStackEvent& e, AppliedBuffNode& node);
    // A child that ends its master: its own end is cancelled and the master is told.
    void RemoveBuff(EndBuffEvent& e, ChildBuffNode& node);
    void RemoveBuffs(EndBuffEvent& e, AppliedBuffNode& node);
    // The master joins its owner: the children are made and applied.
    void ApplyBuffs(OstrumEcs::NodeAddedEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<MultiBuffLogicSystem>& b) {
        b.On<ChangeStackEvent, AppliedBuffNode, &MultiBuffLogicSystem::ApplyBuffs>(0);
        b.On<&MultiBuffLogicSystem::RemoveBuff>(-100);
        b.On<&MultiBuffLogicSystem::RemoveBuffs>(0);
        b.On<OstrumEcs::NodeAddedEvent, AppliedBuffNode, &MultiBuffLogicSystem::ApplyBuffs>(0);
    }
};

} // namespace Brevane
