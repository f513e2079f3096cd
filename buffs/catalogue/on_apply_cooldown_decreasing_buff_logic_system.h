#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane {

// Deepens the cooldown cuts that the owning skill's use deals to its caster's other skills. A skill
// without cuts receives a copy of the buff's; entries are never removed, an entry back at 0 cuts
// nothing.
class OnApplyCooldownDecreasingBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedBuff = Nodes::OnApplyCooldownDecreasingBuffLogicSystem_AppliedBuff;

    void ChangeStat(AddBuffEvent& e, AppliedBuff& node);
    void RevertStat(EndBuffEvent& e, AppliedBuff& node);

    static void Bind(OstrumEcs::Binder<OnApplyCooldownDecreasingBuffLogicSystem>& b) {
        b.On<&OnApplyCooldownDecreasingBuffLogicSystem::ChangeStat>(0);
        b.On<&OnApplyCooldownDecreasingBuffLogicSystem::RevertStat>(0);
    }

private:
    static void Change(AppliedBuff& node, bool isRevert);
};

} // namespace Brevane
