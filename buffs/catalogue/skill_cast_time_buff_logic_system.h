#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane {

// Lengthens (or shortens) the cast of the skill that owns the buff group.
class SkillCastTimeBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedBuff = Nodes::SkillCastTimeBuffLogicSystem_AppliedBuff;

    void ChangeStat(AddBuffEvent& e, AppliedBuff& node);
    void RevertStat(EndBuffEvent& e, AppliedBuff& node);

    static void Bind(OstrumEcs::Binder<SkillCastTimeBuffLogicSystem>& b) {
        b.On<&SkillCastTimeBuffLogicSystem::ChangeStat>(0);
        b.On<&SkillCastTimeBuffLogicSystem::RevertStat>(0);
    }

private:
    static void Change(AppliedBuff& node, bool isRevert);
};

} // namespace Brevane
