#include "tutorial/scripted_battle/priest_third_tutorial_dialog_system.h"

namespace Brevane::Tutorial {

using Stages = PriestThirdTutorialStages;
using Controller = PriestThirdTutorialController;

void PriestThirdTutorialDialogSystem::Fill(TutorialBattleScript<PriestThirdTutorial>& script) {
    script.phrases = {
        {Stages::PLAYER_GREETINGS, &Controller::BossDialog, &Controller::PlayerGreetingsText},
        {Stages::ADD_STRONG_HEAL, &Controller::PlayerDialog, &Controller::AddStrongHealText},
        {Stages::CD_HINT, &Controller::PlayerDialog, &Controller::CDHintText},
        {Stages::PREPARE_TO_FIGHT, &Controller::BossDialog, &Controller::PrepareForBattleText},
    };
    // Only these two phrases go with the tap that ends them; the others stay until the next stage.
    script.phraseEnds = {
        {Stages::PLAYER_GREETINGS, false, true},
        {Stages::ADD_STRONG_HEAL, true, false},
    };
}

void PriestThirdTutorialDialogSystem::Activate() { Fill(PriestThirdTutorial::Script()); }

void PriestThirdTutorialDialogSystem::StartGreetingsDialog(StageEvent& e, ControllerNode& node) {
    Controller* controller = PriestThirdTutorial::ControllerOf(node);
    if (!controller) return;
    switch (e.NewStage) {
    case Stages::WAIT_FOR_STRONG_HIT:
        Frame::HideBox(controller->BossDialog);
        Frame::HideTapHint(*controller);
        break;
    case Stages::USE_STRONG_HEAL:
        // Played as it stands, with no skip block: only the strong heal itself moves on from here.
        Frame::PlayUntilReplaced(controller->PlayerDialog, controller->UseStrongHealText);
        break;
    case Stages::PREPARE_TO_FIGHT:
        Frame::HideTapHint(*controller);
        Frame::HideBox(controller->PlayerDialog);
        break;
    case Stages::FIGHT:
        Frame::HideTapHint(*controller);
        Frame::HideBox(controller->BossDialog);
        Frame::HideBox(controller->PlayerDialog);
        break;
    default:
        break;
    }
    Frame::StartGreetingsDialog(e, node);
}

} // namespace Brevane::Tutorial
