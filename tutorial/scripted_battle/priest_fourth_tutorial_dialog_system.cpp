/*
 * Plays the lesson's lines from two sources: the phrase table, and the two swipe requests started
 * by hand at USE_HOT and USE_DISPEL. On each stage change the handler first clears what the
 * previous stage left on screen, then hands the event to the shared frame for the new stage's
 * phrase.
 */
#include "tutorial/scripted_battle/priest_fourth_tutorial_dialog_system.h"

namespace Brevane::Tutorial {

using Stages = PriestFourthTutorialStages;
using Controller = PriestFourthTutorialController;

PriestFourthTutorialDialogSystem::PriestFourthTutorialDialogSystem() { FillScript(PriestFourthTutorial::Script()); }

void PriestFourthTutorialDialogSystem::FillScript(TutorialBattleScript<PriestFourthTutorial>& script) {
    // Boxes and texts are named by member pointers, so the table is tied to no particular
    // controller.
    script.phrases = {
        {Stages::PLAYER_GREETINGS, &TutorialBattleController::BossDialog, &Controller::PlayerGreetingsText},
        {Stages::ADD_HOT, &TutorialBattleController::PlayerDialog, &Controller::AddHotText},
        {Stages::HOT_HINT, &TutorialBattleController::PlayerDialog, &Controller::HotHint},
        {Stages::DEBUFF_HINT, &TutorialBattleController::PlayerDialog, &Controller::DebuffHintText},
        {Stages::PREPARE_TO_FIGHT, &TutorialBattleController::BossDialog, &Controller::PrepareForBattleText},
    };
    // At ADD_HOT and DEBUFF_HINT the line stays after the tap until the next stage replaces it.
    script.phraseEnds = {
        {Stages::PLAYER_GREETINGS, false, true},
        {Stages::HOT_HINT, true, false},
        {Stages::PREPARE_TO_FIGHT, true, true},
    };
}

void PriestFourthTutorialDialogSystem::StartGreetingsDialog(StageEvent& e, ControllerNode& node) {
    Controller* controller = PriestFourthTutorial::ControllerOf(node);
    if (!controller) return;
    switch (e.NewStage) {
    case Stages::WAIT_FOR_STRONG_HIT:
        // This stage has no phrase of its own to replace the greeting, so the box is hidden by
        // hand.
        Frame::HideBox(controller->BossDialog);
        Frame::HideTapHint(*controller);
        break;
    case Stages::USE_HOT:
        Frame::HideTapHint(*controller);
        Frame::PlayUntilReplaced(controller->PlayerDialog, controller->UseHotText);
        break;
    case Stages::HOT_HINT:
    case Stages::DEBUFF_HINT:
        // The player's box is not hidden: after USE_HOT it still holds the swipe request, and the
        // HOT_HINT phrase goes into the same box.
        Frame::HideTapHint(*controller);
        break;
    case Stages::WAIT_FOR_STRONG_HIT_2:
        Frame::HideBox(controller->PlayerDialog);
        Frame::HideTapHint(*controller);
        break;
    case Stages::USE_DISPEL:
        Frame::HideTapHint(*controller);
        Frame::PlayUntilReplaced(controller->PlayerDialog, controller->UseDispelText);
        break;
    case Stages::PREPARE_TO_FIGHT:
        // The next phrase goes to the boss's box, so it would not replace the dispel request in
        // the player's.
        Frame::HideBox(controller->PlayerDialog);
        break;
    default:
        break;
    }
    // Comes last, so that the clearing above touches only what the previous stage left.
    Frame::StartGreetingsDialog(e, node);
}

} // namespace Brevane::Tutorial
