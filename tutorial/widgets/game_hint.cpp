/*
 * Shows the healing hint, restarts its finger and scroll position each time, and reports its
 * closing.
 */
#include "tutorial/widgets/game_hint.h"

namespace Brevane::UI {

const std::string GameHint::FINGER_TRIGGER = "SwipeUpRight";

void GameHint::Show() { Owner().SetActive(true); }

void GameHint::OnEnable() {
    // Wired once only; otherwise a second showing would make one press invoke OnClose twice.
    if (!subscribed_) {
        subscribed_ = true;
        for (auto& button : closeButtons)
            if (button) button->onClick.AddListener([this] { Close(); });
    }
    if (fingerAnimator) fingerAnimator->SetTrigger(FINGER_TRIGGER);
    if (scrollReseter) scrollReseter->ResetScroll();
}

void GameHint::Close() {
    Owner().SetActive(false);
    OnClose.Invoke();
}

} // namespace Brevane::UI
