/*
 * Applies the script's segment restrictions on a stage change and, one second after NEW_HOT_SKILL
 * begins, opens segment 2.
 */
#include "tutorial/scripted_battle/priest_second_tutorial_input_restriction_system.h"

namespace Brevane::Tutorial {

void PriestSecondTutorialInputRestrictionSystem::ChangeRestriction(StageEvent& e, ControllerNode& node) {
    Frame::ChangeRestriction(e, node);
    PriestSecondTutorialController* c = PriestSecondTutorial::ControllerOf(node);
    if (!c || e.NewStage != PriestSecondTutorialStages::NEW_HOT_SKILL) return;
    // Real time keeps the delay independent of the game's speed.
    Frame::AfterRealDelay(*c, 1.0f, [](PriestSecondTutorialController& live) {
        if (live.InputController) live.InputController->RemoveRestriction(2);
    });
}

} // namespace Brevane::Tutorial
