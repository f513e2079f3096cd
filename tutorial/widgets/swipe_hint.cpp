/*
 * Show turns the panel on, starts the finger and stops game time; Hide turns the panel off and
 * sets the time scale back under the same id. Enabling the component connects the close buttons to
 * Hide once and locks them until a delay has passed.
 */
#include "tutorial/widgets/swipe_hint.h"

#include "ecs/engine/ecs_scheduler.h"
#include "ecs/engine/time_controller.h"

namespace Brevane::UI {

void SwipeHint::Show() {
    if (objectToToggle) objectToToggle->SetActive(true);
    if (finger) finger->PlaySwipeUpRight();
    Utils::TimeController::SetTimeScale(TIME_STOP_ID, 0.0f);
}

void SwipeHint::Hide() {
    if (objectToToggle) objectToToggle->SetActive(false);
    Utils::TimeController::SetTimeScale(TIME_STOP_ID, 1.0f);
}

void SwipeHint::SetButtonsActive(bool isActive) {
    for (auto& button : closeButtons)
        if (button) button->interactable = isActive;
}

void SwipeHint::OnEnable() {
    if (!subscribed_) {
        subscribed_ = true;
        for (auto& button : closeButtons)
            if (button) button->onClick.AddListener([this] { Hide(); });
    }
    SetButtonsActive(false);
    // Enabled at 0 s as showing 1 and again at 2 s as showing 2, the unlock due at 3 s finds 2 and
    // does nothing; the one at 5 s unlocks.
    const uint64_t showing = ++showing_;
    Platform::Ref<SwipeHint> self(this);
    // Real time: the hint itself has stopped the game.
    OstrumEcs::EcsScheduler::DoActionAfterRealtimeDelay(BUTTONS_LOCK_SECONDS, [self, showing] {
        if (SwipeHint* hint = self.Get(); hint && hint->showing_ == showing) hint->SetButtonsActive(true);
    });
}

} // namespace Brevane::UI
