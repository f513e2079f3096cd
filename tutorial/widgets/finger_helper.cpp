/*
 * Moves, shows and hides the pointing finger and starts its gestures; parts that are not set are
 * skipped.
 */
#include "tutorial/widgets/finger_helper.h"

namespace Brevane::UI {

// FingerClips uses TAP and SWIPE as state names too, and the trigger must equal the state's name
// for a gesture to play.
const std::string FingerHelper::TAP = "Tap";
const std::string FingerHelper::SWIPE = "Swipe";
const std::string FingerHelper::SWIPE_UP = "SwipeUp";
const std::string FingerHelper::SWIPE_DOWN = "SwipeDown";
const std::string FingerHelper::SWIPE_UP_RIGHT = "SwipeUpRight";
const std::string FingerHelper::SWIPE_DOWN_RIGHT = "SwipeDownRight";
const std::string FingerHelper::SWIPE_UP_LEFT = "SwipeUpLeft";
const std::string FingerHelper::SWIPE_DOWN_LEFT = "SwipeDownLeft";

bool FingerHelper::IsActive() const { return objectToToggle && objectToToggle->ActiveSelf(); }

void FingerHelper::SetPosition(Platform::Vector2 position) {
    if (objectToMove) objectToMove->Rect().SetPosition(position);
}

void FingerHelper::PlayHashAndToggle(const std::string& trigger) {
    // Switched on before the trigger is set, since BuildFingerHelper puts the animator on this
    // same object.
    if (objectToToggle) objectToToggle->SetActive(true);
    if (animator) animator->SetTrigger(trigger);
}

void FingerHelper::Hide() {
    if (objectToToggle) objectToToggle->SetActive(false);
}

} // namespace Brevane::UI
