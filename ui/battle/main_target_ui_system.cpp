/*
 * Turns main-target events into calls on the sign, which is looked up anew for each event.
 * Creation and change both need the screen position of the unit's node, and without one the sign
 * is left untouched. Sizing takes a separate path, a routine that waits until the field's view
 * exists.
 */
#include "ui/battle/main_target_ui_system.h"

#include "battle/battle_field_util.h"
#include "battle/battlefield_components.h"
#include "ecs/ecs.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "ui/battle/battle_screen_components.h"
#include "presentation/ui_group_components.h"

namespace Brevane {

using OstrumEcs::Ecs;

namespace {

// Gives null both when no node holds a sign and when the node's reference is empty, so one test is
// enough for callers.
MainTargetController* Sign() {
    const auto node = Ecs::FirstNode<MainTargetUISystem::MainTargetControllerNode>();
    return node ? node->Get<MainTargetControllerComponent>().MainTargetController.Get() : nullptr;
}

} // namespace

// The entity is taken by value because the coroutine outlives the call that starts it; a reference
// could dangle during the wait.
Platform::Routine MainTargetUISystem::SizeWhenFieldExists(OstrumEcs::EntityPtr sign) {
    while (!Ecs::FirstNode<Nodes::BattleUISystem_BattleFieldUINode>()) co_await Platform::NextFrame{};
    const auto fieldView = Ecs::FirstNode<Nodes::BattleUISystem_BattleFieldUINode>();
    const BattleFieldComponent* field = BattleFieldUtil::GetBattleField();
    if (!field || !field->BattleFieldSetting) co_return; // no loaded battle: the sign keeps its sprite
    const auto* view = fieldView->Get<BattleFieldUIComponent>().BattleFieldUI.Get();
    // Looked up only after the wait, since the component may have left the entity in the frames
    // between.
    const auto* holder = sign->Get<MainTargetControllerComponent>();
    auto* controller = holder ? holder->MainTargetController.Get() : nullptr;
    if (view && controller) controller->SetScale(view->IsBigField(field->BattleFieldSetting->Width));
}

void MainTargetUISystem::SetTargetScale(OstrumEcs::NodeAddedEvent&, MainTargetControllerNode& node) {
    Utils::MainThreadDispatcher::StartRoutine(SizeWhenFieldExists(node.EntityPtr()));
}

void MainTargetUISystem::ShowThenMoveTarget(CreateMainTargetEvent&, UnitUINode& node) {
    auto* sign = Sign();
    const auto place = node.Get<UnitUIPositionComponent>().ScreenPosition();
    if (!sign || !place) return;
    sign->Show();
    // Has to come before MoveToPosition, which takes the sign's current position as the start of
    // the flight. Without it a reused sign would fly from its last target.
    sign->SetPositionToBoss();
    sign->MoveToPosition(*place);
}

void MainTargetUISystem::MoveTarget(ChangeMainTargetEvent&, UnitUINode& node) {
    auto* sign = Sign();
    const auto place = node.Get<UnitUIPositionComponent>().ScreenPosition();
    if (sign && place) sign->MoveToPosition(*place);
}

void MainTargetUISystem::HideTarget(RemoveMainTargetEvent&, OstrumEcs::EntityStubNode&) {
    if (auto* sign = Sign()) sign->Hide();
}

} // namespace Brevane
