#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// The owner is stunned while any buff of this kind sits in its group.
class StunBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::StunBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::StunBuffLogicSystem_AppliedBuffNode;

    void ChangeStat(AddBuffEvent& e, AppliedBuffNode& node);
    void RevertStat(EndBuffEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<StunBuffLogicSystem>& b) {
        b.On<&StunBuffLogicSystem::ChangeStat>(0);
        b.On<&StunBuffLogicSystem::RevertStat>(0);
    }
};

} // namespace Brevane::Logic
