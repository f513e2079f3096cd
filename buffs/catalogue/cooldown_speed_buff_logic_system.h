#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane {

// Shifts the cooldown length factor of the skill that owns the buff group. A skill without one gets
// one at the neutral factor 1 on the apply, and keeps it after the last buff ends.
class CooldownSpeedBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedBuff = Nodes::CooldownSpeedBuffLogicSystem_AppliedBuff;

    void ChangeStat(AddBuffEvent& e, AppliedBuff& node);
    void RevertStat(EndBuffEvent& e, AppliedBuff& node);

    static void Bind(OstrumEcs::Binder<CooldownSpeedBuffLogicSystem>& b) {
        b.On<&CooldownSpeedBuffLogicSystem::ChangeStat>(0);
        b.On<&CooldownSpeedBuffLogicSystem::RevertStat>(0);
    }

private:
    static void Change(AppliedBuff& node, bool isRevert);
};

} // namespace Brevane
