#pragma once
#include "battle/battle_events.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "registry/nodes/buffs.h"

namespace Brevane {

// Buffs and skills a unit record lists for the battle's start (the end of the countdown) and for
// the moment the unit becomes active.
class BattleInitialBuffsSystem : public OstrumEcs::EcsSystem {
public:
    using InitialBattleBuffsNode = Nodes::BattleInitialBuffsSystem_InitialBattleBuffsNode;
    using InitialBattleSkillsNode = Nodes::BattleInitialBuffsSystem_InitialBattleSkillsNode;
    using InitialBuffsNode = Nodes::BattleInitialBuffsSystem_InitialBuffsNode;

    void ApplyBuffs(BattleCountedDownEvent& e, OstrumEcs::EntityStubNode& node);
    void ApplySkills(BattleCountedDownEvent& e, OstrumEcs::EntityStubNode& node);
    void ApplyBuff(OstrumEcs::NodeAddedEvent& e, InitialBuffsNode& node);

    static void Bind(OstrumEcs::Binder<BattleInitialBuffsSystem>& b) {
        b.On<&BattleInitialBuffsSystem::ApplyBuffs>(0);
        b.On<&BattleInitialBuffsSystem::ApplySkills>(0);
        b.On<&BattleInitialBuffsSystem::ApplyBuff>(0);
    }
};

} // namespace Brevane
