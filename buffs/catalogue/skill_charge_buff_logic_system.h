#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane {

// Raises the maximum and initial charge counts of the skill that owns the buff group, through the
// skill's charges handler (which clamps the counts to the maximum).
class SkillChargeBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedBuff = Nodes::SkillChargeBuffLogicSystem_AppliedBuff;

    void ChangeStat(AddBuffEvent& e, AppliedBuff& node);
    void RevertStat(EndBuffEvent& e, AppliedBuff& node);

    static void Bind(OstrumEcs::Binder<SkillChargeBuffLogicSystem>& b) {
        b.On<&SkillChargeBuffLogicSystem::ChangeStat>(0);
        b.On<&SkillChargeBuffLogicSystem::RevertStat>(0);
    }

private:
    static void Change(AppliedBuff& node, bool isRevert);
};

} // namespace Brevane
