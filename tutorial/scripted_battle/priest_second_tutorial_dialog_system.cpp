#include "tutorial/scripted_battle/priest_second_tutorial_dialog_system.h"

#include "ui/text/dialog_controller.h"

namespace Brevane::Tutorial {

using Stage = PriestSecondTutorialStages;

namespace {

void HidePlayerDialog(PriestSecondTutorialController& c) {
    if (c.PlayerDialog) c.PlayerDialog->Hide();
}
void HideTapHint(PriestSecondTutorialController& c) {
    if (c.TapToHintObject) c.TapToHintObject->SetActive(false);
}
// Played without the skip block: no tap ends it, the next stage replaces it.
void PlayUntilReplaced(PriestSecondTutorialController& c, const std::string& text) {
    HidePlayerDialog(c);
    HideTapHint(c);
    if (c.PlayerDialog) c.PlayerDialog->PlayTextKey(text, -1.0f);
}

} // namespace

void PriestSecondTutorialDialogSystem::StartGreetingsDialog(StageEvent& e, ControllerNode& node) {
    PriestSecondTutorialController* c = PriestSecondTutorial::ControllerOf(node);
    if (!c) return;
    switch (e.NewStage) {
    case Stage::WAIT_FOR_BOSS_AOE:
        if (c->BossDialog) c->BossDialog->Hide();
        break;
    case Stage::USE_AOE_HEAL:
        HidePlayerDialog(*c);
        HideTapHint(*c);
        break;
    case Stage::USE_AOE_HEAL_2:
        PlayUntilReplaced(*c, c->UseSkillAoeHealAgainText);
        break;
    case Stage::USE_AOE_HEAL_3:
        PlayUntilReplaced(*c, c->NewSkillAoeHealText);
        break;
    case Stage::PREPARE_TO_FINISH:
        HidePlayerDialog(*c);
        break;
    case Stage::FINISH_BATTLE:
        HidePlayerDialog(*c);
        HideTapHint(*c);
        break;
    case Stage::NO_MANA:
        if (c->TutorialFade) {
            if (c->ManaFadePosition) c->TutorialFade->SetState(*c->ManaFadePosition);
            c->TutorialFade->Show();
        }
        break;
    case Stage::NO_MANA_SKIP:
        if (c->TutorialFade) c->TutorialFade->Hide();
        HidePlayerDialog(*c);
        HideTapHint(*c);
        break;
    default:
        break;
    }
    // The blocked phrase of the stage, after the boxes are cleared.
    Frame::StartGreetingsDialog(e, node);
}

} // namespace Brevane::Tutorial
