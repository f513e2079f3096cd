#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs.h"

namespace Brevane {

// A buff that adds paths to its owner's battle-start buffs while it lasts; they take effect at the
// next countdown.
class AddBattleInitialBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedBuffNode = Nodes::AddBattleInitialBuffLogicSystem_AppliedBuffNode;

    void ApplyBuff(AddBuffEvent& e, AppliedBuffNode& node);
    // One occurrence of each listed path goes.
    void CancelBuff(EndBuffEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<AddBattleInitialBuffLogicSystem>& b) {
        b.On<&AddBattleInitialBuffLogicSystem::ApplyBuff>(0);
        b.On<&AddBattleInitialBuffLogicSystem::CancelBuff>(0);
    }
};

} // namespace Brevane
