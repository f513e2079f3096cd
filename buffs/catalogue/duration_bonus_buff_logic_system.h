#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane {

// Lengthens the buffs that the owner of the buff group starts: the owner's BonusDurationComponent
// carries the sum of the bonuses in place. An owner without one receives a copy of the buff's, which
// stays (at 0) after the last buff ends.
class DurationBonusBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedBuff = Nodes::DurationBonusBuffLogicSystem_AppliedBuff;

    void ChangeStat(AddBuffEvent& e, AppliedBuff& node);
    void RevertStat(EndBuffEvent& e, AppliedBuff& node);

    static void Bind(OstrumEcs::Binder<DurationBonusBuffLogicSystem>& b) {
        b.On<&DurationBonusBuffLogicSystem::ChangeStat>(0);
        b.On<&DurationBonusBuffLogicSystem::RevertStat>(0);
    }

private:
    static void Change(AppliedBuff& node, bool isRevert);
};

} // namespace Brevane
