#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane {

// Shifts the cast duration factor of the unit whose buff group holds the buff; a unit without a
// cast speed is left alone.
class CastSpeedBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedBuff = Nodes::CastSpeedBuffLogicSystem_AppliedBuff;

    void ChangeStat(AddBuffEvent& e, AppliedBuff& node);
    void RevertStat(EndBuffEvent& e, AppliedBuff& node);

    static void Bind(OstrumEcs::Binder<CastSpeedBuffLogicSystem>& b) {
        b.On<&CastSpeedBuffLogicSystem::ChangeStat>(0);
        b.On<&CastSpeedBuffLogicSystem::RevertStat>(0);
    }

private:
    static void Change(AppliedBuff& node, bool isRevert);
};

} // namespace Brevane
