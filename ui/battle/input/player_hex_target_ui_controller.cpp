/*
 * Switches one hex between its plain and its targeted looks. Raising takes effect at once, while
 * the way back starts with the animator flags and is finished by the animator's event, which
 * arrives in OnAnimationEvent.
 */
#include "ui/battle/input/player_hex_target_ui_controller.h"

namespace Brevane {

void PlayerHexTargetUIController::ShowCircleHintMode(bool isNeedToShowSwipeHint) {
    if (auto* a = animator.Get()) {
        a->SetBool("SwipeHint", isNeedToShowSwipeHint);
        a->SetBool("CircleHint", true);
    }
    SetUnitSelectedByLayoutOrder(true);
}

void PlayerHexTargetUIController::HideCircleHintMode() {
    // The canvas order comes back when the hint animation has ended (RestoreCanvasOrderOnDefaultMode).
    if (auto* a = animator.Get()) {
        a->SetBool("SwipeHint", false);
        a->SetBool("CircleHint", false);
    }
}

void PlayerHexTargetUIController::SetTouchState(bool isTouched) {
    if (auto* a = animator.Get()) a->SetBool("Touch", isTouched);
}

void PlayerHexTargetUIController::SetUnitSelectedByLayoutOrder(bool isSelected) {
    // The argument is inverted: a selected hex passes false. The two health texts swap, and the
    // stack texts are disabled while the hex is selected.
    if (auto* s = canvasOrderSwitcher.Get()) s->SwitchOrder(!isSelected);
    if (auto* t = healthTextTargeted.Get()) t->Owner().SetActive(isSelected);
    if (auto* t = healthText.Get()) t->Owner().SetActive(!isSelected);
    for (const auto& stack : buffsStacks)
        if (auto* t = stack.Get()) t->SetEnabled(!isSelected);
}

void PlayerHexTargetUIController::RestoreCanvasOrderOnDefaultMode() {
    // An event that comes while the canvas is locked is dropped, not kept, so unlocking alone does
    // not restore the order.
    if (!IsCanvasLocked) SetUnitSelectedByLayoutOrder(false);
}

void PlayerHexTargetUIController::OnAnimationEvent(std::string_view name) {
    if (name == DEFAULT_MODE_EVENT) RestoreCanvasOrderOnDefaultMode();
}

} // namespace Brevane
