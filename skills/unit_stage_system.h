#pragma once
#include "battle/battle_events.h"
#include "ecs/event.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "registry/nodes/skills.h"

namespace Brevane {

// Starts the first stage of staged units: every staged unit with health when the countdown ends,
// and an auto-activatable one as soon as it is active.
class UnitStageSystem : public OstrumEcs::EcsSystem {
public:
    using UnitStagesNode = Nodes::UnitStageSystem_UnitStagesNode;
    using AutoActivatableStageNode = Nodes::UnitStageSystem_AutoActivatableStageNode;

    void ActivateFirstStageOnBattleStart(BattleCountedDownEvent& e, OstrumEcs::EntityStubNode& node);
    void ActivateStage(OstrumEcs::NodeAddedEvent& e, AutoActivatableStageNode& node);

    static void Bind(OstrumEcs::Binder<UnitStageSystem>& b) {
        b.On<&UnitStageSystem::ActivateFirstStageOnBattleStart>(3);
        b.On<&UnitStageSystem::ActivateStage>(0);
    }
};

} // namespace Brevane
