/*
 * Moves the sign along a straight line between two stored points, and switches its sprite and its
 * show and hide animations. MoveToPosition records both points before the timer starts, because
 * each timer callback interpolates between them.
 */
#include "ui/battle/main_target_controller.h"

#include <algorithm>

namespace Brevane {

void MainTargetController::SetPositionToBoss() {
    auto* moving = objectToMove.Get();
    auto* spawn = spawnPointAtBoss.Get();
    if (moving && spawn) moving->Rect().SetPosition(spawn->Rect().Position());
}

void MainTargetController::MoveToPosition(Platform::Vector2 targetPosition) {
    auto* moving = objectToMove.Get();
    if (!moving) return;
    startPos_ = moving->Rect().Position();
    targetPos_ = targetPosition;
    auto* timer = curveTimer.Get();
    if (!timer) {
        UpdatePosition(0.0f, true); // without a timer the sign lands at once
        return;
    }
    timer->Set(moveDuration, [this](float part, bool end) { UpdatePosition(part, end); });
    timer->StartTimer();
}

void MainTargetController::UpdatePosition(float pathPart, bool) {
    auto* moving = objectToMove.Get();
    if (!moving) return;
    // The curve falls, so progress is its complement: a part of 0.75 gives t = 0.25, and a flight
    // from x = 100 to x = 300 stands at 150. The clamp keeps the sign between both ends.
    const float t = std::clamp(1.0f - pathPart, 0.0f, 1.0f);
    moving->Rect().SetPosition({startPos_.x + (targetPos_.x - startPos_.x) * t,
                                startPos_.y + (targetPos_.y - startPos_.y) * t});
}

void MainTargetController::SetScale(bool isBigField) {
    auto* image = targetImage.Get();
    if (!image) return;
    image->sprite = isBigField ? smallTarget : bigTarget;
    // Must follow the sprite change, as the native size comes from the current sprite.
    image->SetNativeSize();
}

void MainTargetController::Show() {
    if (auto* a = animator.Get()) a->SetTrigger(SHOW);
}

void MainTargetController::Hide() {
    if (auto* a = animator.Get()) a->SetTrigger(HIDE);
}

} // namespace Brevane
