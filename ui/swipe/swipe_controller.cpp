/*
 * Measures swipes from the press point and follows the pointer with a routine that lives from
 * press to release. The press sets both reference points before the start signal goes out, so its
 * listeners and later moves see the new origin.
 */
#include "ui/swipe/swipe_controller.h"

namespace Kolvent::UI {
namespace {

float SquaredLength(Platform::Vector2 v) { return v.x * v.x + v.y * v.y; }

} // namespace

void AbstractSwipeController::InvokeSwipeHandler(const SwipeHandler& handler, Platform::Vector2 pos) const {
    const Platform::Vector2 swipe{pos.x - StartPos.x, pos.y - StartPos.y};
    const float sqrSpeed = SquaredLength({pos.x - previousPos.x, pos.y - previousPos.y});
    handler.Invoke(swipe, sqrSpeed, SquaredLength(swipe) < deadSqrLength);
}

void SwipeController::OnPointerDown(const Platform::PointerEventData& data) {
    StartPos = data.position;
    previousPos = data.position;
    InvokeStart();
    if (*swipeUpdateRoutine_) StopRoutine(**swipeUpdateRoutine_);
    *swipeUpdateRoutine_ = StartRoutine(Follow());
}

void SwipeController::OnPointerUp(const Platform::PointerEventData& data) {
    // Stopped before the end is signalled, so the routine sends no further move after it.
    if (*swipeUpdateRoutine_) StopRoutine(**swipeUpdateRoutine_);
    *swipeUpdateRoutine_ = std::nullopt;
    InvokeSwipeEnd(data.position);
}

Platform::Routine SwipeController::Follow() {
    while (true) {
        InvokeSwipe(Platform::Input::PointerPosition());
        co_await Platform::NextFrame{};
    }
}

} // namespace Kolvent::UI
