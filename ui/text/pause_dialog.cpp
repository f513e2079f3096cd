/*
 * Wires the pause dialog's buttons once and turns taps into showing, hiding or forfeiting. Showing
 * and hiding set the dialog object and the pause's time scale together.
 */
#include "ui/text/pause_dialog.h"

#include "battle/end_battle_system.h"
#include "ecs/engine/time_controller.h"

namespace Brevane {

void PauseDialog::Start() {
    // A second Start would add each listener again, and one tap would then act twice.
    if (wired_) return;
    wired_ = true;
    if (auto* b = pauseButton.Get()) b->onClick.AddListener([this] { Show(); });
    if (auto* b = bgButton.Get()) b->onClick.AddListener([this] { Hide(); });
    if (auto* b = resumeButton.Get()) b->onClick.AddListener([this] { Hide(); });
    if (auto* b = forfeitButton.Get()) b->onClick.AddListener([this] { Forfeit(); });
}

void PauseDialog::Show() {
    if (auto* o = objectToToggle.Get()) o->SetActive(true);
    Utils::TimeController::SetTimeScale(TIME_FACTOR_ID, 0.0f);
}

void PauseDialog::Hide() {
    if (auto* o = objectToToggle.Get()) o->SetActive(false);
    Utils::TimeController::SetTimeScale(TIME_FACTOR_ID, 1.0f);
}

void PauseDialog::Forfeit() {
    // Hiding first puts the pause's time scale back to 1 before the battle ends.
    Hide();
    EndBattleSystem::EndBattle(false);
}

bool PauseDialog::IsShown() const {
    const auto* o = objectToToggle.Get();
    return o && o->ActiveSelf();
}

} // namespace Brevane
