#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane {

// Shifts the mana cost of the skill that owns the buff group.
class SkillManaCostBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedBuff = Nodes::SkillManaCostBuffLogicSystem_AppliedBuff;

    void ChangeStat(AddBuffEvent& e, AppliedBuff& node);
    void RevertStat(EndBuffEvent& e, AppliedBuff& node);

    static void Bind(OstrumEcs::Binder<SkillManaCostBuffLogicSystem>& b) {
        b.On<&SkillManaCostBuffLogicSystem::ChangeStat>(0);
        b.On<&SkillManaCostBuffLogicSystem::RevertStat>(0);
    }

private:
    static void Change(AppliedBuff& node, bool isRevert);
};

} // namespace Brevane
