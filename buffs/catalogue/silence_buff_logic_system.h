#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// The owner is silenced while any buff of this kind sits in its group.
class SilenceBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::SilenceBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::SilenceBuffLogicSystem_AppliedBuffNode;

    void ChangeStat(AddBuffEvent& e, AppliedBuffNode& node);
    void RevertStat(EndBuffEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<SilenceBuffLogicSystem>& b) {
        b.On<&SilenceBuffLogicSystem::ChangeStat>(0);
        b.On<&SilenceBuffLogicSystem::RevertStat>(0);
    }
};

} // namespace Brevane::Logic
