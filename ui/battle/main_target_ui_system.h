/*
 * Binds four handlers to their events. Three act on the sign at once, while the arrival of a sign
 * only starts a routine, because the battlefield view may appear later than the sign.
 */
#pragma once
#include "ecs/entity.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "platform/routine.h"
#include "registry/nodes/ui_battle.h"
#include "skills/kinds/main_target_events.h"

namespace Brevane {

// Drives the main-target sign from the boss's main-target events and sizes it for the field.
class MainTargetUISystem : public OstrumEcs::EcsSystem {
public:
    using MainTargetControllerNode = Nodes::MainTargetUISystem_MainTargetControllerNode;
    using UnitUINode = Nodes::MainTargetUISystem_UnitUINode;

    void SetTargetScale(OstrumEcs::NodeAddedEvent& e, MainTargetControllerNode& node);
    void ShowThenMoveTarget(CreateMainTargetEvent& e, UnitUINode& node);
    void MoveTarget(ChangeMainTargetEvent& e, UnitUINode& node);
    // Takes the stub node instead of a unit node, as hiding needs no position.
    void HideTarget(RemoveMainTargetEvent& e, OstrumEcs::EntityStubNode& node);

    static void Bind(OstrumEcs::Binder<MainTargetUISystem>& b) {
        b.On<&MainTargetUISystem::SetTargetScale>(1);
        b.On<&MainTargetUISystem::ShowThenMoveTarget>(0);
        b.On<&MainTargetUISystem::MoveTarget>(0);
        b.On<&MainTargetUISystem::HideTarget>(0);
    }

private:
    // Static, so the waiting coroutine holds no pointer to the system.
    static Platform::Routine SizeWhenFieldExists(OstrumEcs::EntityPtr sign);
};

} // namespace Brevane
