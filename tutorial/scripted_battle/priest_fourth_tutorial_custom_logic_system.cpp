#include "tutorial/scripted_battle/priest_fourth_tutorial_custom_logic_system.h"

#include "tutorial/scripted_battle/scripted_battle_common.h"

namespace Brevane::Tutorial {

void PriestFourthTutorialCustomLogicSystem::Activate() {
    auto* controller = Frame::ControllerNow();
    if (!controller) return;
    controller->TapCircleCount = 0;
    controller_ = controller;
    circle_ = controller->CircleInputUIController.Get();
    if (circle_) listener_ = circle_->OnCircleInvokedByTap.AddListener(&ShowDontTapHintIfNeed);
}

void PriestFourthTutorialCustomLogicSystem::Deactivate() {
    // The controller's entity may already be leaving: take the controller kept at switch-on.
    if (auto* controller = controller_.Get()) controller->TapCircleCount = 0;
    controller_ = nullptr;
    if (circle_) circle_->OnCircleInvokedByTap.RemoveListener(listener_);
    circle_ = nullptr;
}

// The skill circle view never raises its tap callback, so this stays unheard.
void PriestFourthTutorialCustomLogicSystem::ShowDontTapHintIfNeed() {
    auto* controller = Frame::ControllerNow();
    if (!controller || ++controller->TapCircleCount < controller->TapCircleCountToHint) return;
    controller->TapCircleCount = 0;
    if (controller->SwipeHint) controller->SwipeHint->Show();
}

} // namespace Brevane::Tutorial
