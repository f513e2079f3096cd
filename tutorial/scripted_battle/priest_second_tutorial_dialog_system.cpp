/*
 * Clears the dialog boxes on each stage change and then lets the shared frame play the stage's
 * phrase from the table. The repeated area heal requests bypass the table and are played directly,
 * so they stay until a later stage clears them. The lack of mana also gets a spotlight, switched
 * on and off from here.
 */
#include "tutorial/scripted_battle/priest_second_tutorial_dialog_system.h"

#include "ui/text/dialog_controller.h"

namespace Brevane::Tutorial {

using Stage = PriestSecondTutorialStages;

namespace {

using Frame = ScriptedBattle<PriestSecondTutorial>;

void HidePlayerDialog(PriestSecondTutorialController& c) { Frame::HideBox(c.PlayerDialog); }
// Played without the skip block on a cleared box: no tap ends it, the next stage replaces it.
void ReplacePhrase(PriestSecondTutorialController& c, const std::string& text) {
    HidePlayerDialog(c);
    Frame::HideTapHint(c);
    Frame::PlayUntilReplaced(c.PlayerDialog, text);
}

} // namespace

void PriestSecondTutorialDialogSystem::StartGreetingsDialog(StageEvent& e, ControllerNode& node) {
    PriestSecondTutorialController* c = PriestSecondTutorial::ControllerOf(node);
    if (!c) return;
    switch (e.NewStage) {
    case Stage::WAIT_FOR_BOSS_AOE:
        Frame::HideBox(c->BossDialog);
        break;
    case Stage::USE_AOE_HEAL:
        // The box is only emptied here; the two later heal stages put a request in its place.
        HidePlayerDialog(*c);
        Frame::HideTapHint(*c);
        break;
    case Stage::USE_AOE_HEAL_2:
        ReplacePhrase(*c, c->UseSkillAoeHealAgainText);
        break;
    case Stage::USE_AOE_HEAL_3:
        ReplacePhrase(*c, c->NewSkillAoeHealText);
        break;
    case Stage::PREPARE_TO_FINISH:
        HidePlayerDialog(*c);
        break;
    case Stage::FINISH_BATTLE:
        HidePlayerDialog(*c);
        Frame::HideTapHint(*c);
        break;
    case Stage::NO_MANA:
        // Stays on until NO_MANA_SKIP. If the battle ends before that, the custom logic's
        // end-of-battle handler hides it.
        Frame::ShowSpotlight(*c, c->ManaFadePosition.Get());
        break;
    case Stage::NO_MANA_SKIP:
        Frame::HideSpotlight(*c);
        HidePlayerDialog(*c);
        Frame::HideTapHint(*c);
        break;
    default:
        break;
    }
    // The blocked phrase of the stage, after the boxes are cleared.
    Frame::StartGreetingsDialog(e, node);
}

} // namespace Brevane::Tutorial
