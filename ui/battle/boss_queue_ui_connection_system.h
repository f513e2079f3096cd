#pragma once
#include "battle/battle_events.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "registry/nodes/ai.h"

namespace Brevane {

// Binds the skill-queue bar to the active boss, from whichever side arrives last, and stops it when
// the boss stops being active or the battle ends.
class BossQueueUIConnectionSystem : public OstrumEcs::EcsSystem {
public:
    using BossStageNode = Nodes::BossQueueUIConnectionSystem_BossStageNode;
    using BossSkillsQueueUINode = Nodes::BossQueueUIConnectionSystem_BossSkillsQueueUINode;
    using ActiveBossNode = Nodes::AISystem_ActiveBossNode;

    void ConnectBossQueue(OstrumEcs::NodeAddedEvent& e, BossSkillsQueueUINode& bar);
    void ConnectBossQueue(OstrumEcs::NodeAddedEvent& e, ActiveBossNode& boss);
    void DisconnectBossQueue(OstrumEcs::NodeRemoveEvent& e, BossSkillsQueueUINode& bar);
    void DisconnectBossQueue(OstrumEcs::NodeRemoveEvent& e, ActiveBossNode& boss);
    void StopBossQueue(EndBattleEvent& e, OstrumEcs::EntityStubNode& stub);

    static void Bind(OstrumEcs::Binder<BossQueueUIConnectionSystem>& b) {
        using OstrumEcs::NodeAddedEvent;
        using OstrumEcs::NodeRemoveEvent;
        using S = BossQueueUIConnectionSystem;
        b.On<NodeAddedEvent, BossSkillsQueueUINode, &S::ConnectBossQueue>(10);
        b.On<NodeAddedEvent, ActiveBossNode, &S::ConnectBossQueue>(10);
        b.On<NodeRemoveEvent, BossSkillsQueueUINode, &S::DisconnectBossQueue>(0);
        b.On<NodeRemoveEvent, ActiveBossNode, &S::DisconnectBossQueue>(0);
        b.On<&S::StopBossQueue>(0);
    }
};

} // namespace Brevane
