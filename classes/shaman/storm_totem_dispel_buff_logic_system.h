#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/shaman.h"

namespace Brevane::Logic {

// The storm dispel buff guards its unit against stacked dispellable debuffs: on arrival it strips
// stacks from those the unit carries, and while it lasts from each one that comes. Its power is the
// stack count of the last buff of its chain, which pays one stack for every stack stripped, so
// every dispel buff of one holder shares one power. Nothing is given back when it ends.
class StormTotemDispelBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::StormTotemDispelBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::StormTotemDispelBuffLogicSystem_AppliedBuffNode;

    void Buff(AddBuffEvent& e, AppliedBuffNode& node);
    void AffectBuff(AffectUseBuffEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<StormTotemDispelBuffLogicSystem>& b) {
        b.On<&StormTotemDispelBuffLogicSystem::Buff>(1);
        b.On<&StormTotemDispelBuffLogicSystem::AffectBuff>(0);
    }
};

} // namespace Brevane::Logic
