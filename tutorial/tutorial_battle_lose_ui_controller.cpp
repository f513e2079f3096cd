/*
 * Runs one showing of the loss screen from Show to Hide. Start wires the clicks and the clip's
 * "Hide" event, at most once however often it is called. RestartLevel and GoToMenu share the left_
 * flag, so whichever comes first sends its events and starts the fold; Hide then runs from the
 * clip's event, or at once when there is no animator.
 */
#include "tutorial/tutorial_battle_lose_ui_controller.h"

#include "battle/battle_events.h"
#include "ecs/ecs.h"
#include "platform/animation.h"
#include "presentation/screen_events.h"
#include "meta/tutorial_events.h"

namespace Brevane::UI {

void TutorialBattleLoseUIController::Start() {
    if (*wired_) return;
    *wired_ = true;
    if (auto* help = helpButton.Get())
        help->onClick.AddListener([this] {
            // Help does not go through Leave, so the panel can be opened repeatedly and try again
            // still works afterwards.
            if (auto* hint = gameHint.Get()) hint->SetActive(true);
        });
    if (auto* tryAgain = tryAgainButton.Get()) tryAgain->onClick.AddListener([this] { RestartLevel(); });
    if (auto* eventor = animator.Get()) eventor->AddHandler(HIDE, [this] { Hide(); });
}

void TutorialBattleLoseUIController::Show() {
    *left_ = false;
    if (auto* tryAgain = tryAgainButton.Get()) tryAgain->GetSceneObject()->SetActive(true);
    if (auto* panel = objectToToggle.Get()) panel->SetActive(true);
}

bool TutorialBattleLoseUIController::Leave() {
    if (*left_) return true;
    *left_ = true;
    return false;
}

void TutorialBattleLoseUIController::RestartLevel() {
    if (Leave()) return;
    // The unload is sent ahead of the continue event, so the lost battle is told to go before
    // another is asked for.
    OstrumEcs::Ecs::STUB()->SendEvent(UnloadBattleEvent{});
    OstrumEcs::Ecs::STUB()->SendEvent(ContinueTutorialEvent{});
    HideAnimation();
}

void TutorialBattleLoseUIController::GoToMenu() {
    if (Leave()) return;
    OstrumEcs::Ecs::STUB()->SendEvent(UnloadBattleEvent{});
    OstrumEcs::Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::MAIN_MENU));
    HideAnimation();
}

void TutorialBattleLoseUIController::HideAnimation() {
    Platform::Animator* clip = animator.Get() ? animator.Get()->Animator() : nullptr;
    if (!clip) {
        // Without a clip to say "Hide" the screen would stay up over the next one.
        Hide();
        return;
    }
    clip->SetTrigger(HIDE);
}

void TutorialBattleLoseUIController::Hide() {
    if (auto* panel = objectToToggle.Get()) panel->SetActive(false);
}

} // namespace Brevane::UI
