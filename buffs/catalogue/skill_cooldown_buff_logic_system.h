#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane {

// Lengthens (or shortens) the cooldown of the skill that owns the buff group; cooldowns started
// while it lasts count it. Nothing is clamped.
class SkillCooldownBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedBuff = Nodes::SkillCooldownBuffLogicSystem_AppliedBuff;

    void ChangeStat(AddBuffEvent& e, AppliedBuff& node);
    void RevertStat(EndBuffEvent& e, AppliedBuff& node);

    static void Bind(OstrumEcs::Binder<SkillCooldownBuffLogicSystem>& b) {
        b.On<&SkillCooldownBuffLogicSystem::ChangeStat>(0);
        b.On<&SkillCooldownBuffLogicSystem::RevertStat>(0);
    }

private:
    static void Change(AppliedBuff& node, bool isRevert);
};

} // namespace Brevane
