/*
 * Answers each stage change of the battle with its dialog. The constructor has FillScript write
 * the phrases and tap endings into the shared battle script, and StartGreetingsDialog reads the
 * phrases back from there when a StageEvent arrives. Which boxes to hide and how long to hold back
 * the tap come from a separate fixed table, Boxes(). Phrases keep member pointers, not boxes or
 * strings, so the box and the text key are looked up on the controller at the moment the stage is
 * entered.
 */
#include "tutorial/scripted_battle/priest_first_tutorial_dialog_system.h"

#include <string>

#include "ecs/engine/main_thread_dispatcher.h"
#include "platform/log.h"

namespace Brevane::Tutorial {

namespace {

using Stage = PriestFirstTutorialStages;
using Controller = PriestFirstTutorialController;
using Script = TutorialBattleScript<PriestFirstTutorial>;
using Frame = ScriptedBattle<PriestFirstTutorial>;

// Phrases played after a delay type at this speed; the boxes keep it for the later ones.
constexpr float TEXT_SPEED = 0.03f;

} // namespace

void PriestFirstTutorialDialogSystem::FillScript(Script& script) {
    constexpr auto player = &TutorialBattleController::PlayerDialog;
    constexpr auto boss = &TutorialBattleController::BossDialog;
    // A row without a fourth value plays as soon as its stage begins. One stage may have several
    // rows: PLAYER_GREETINGS sets off the boss after 0.25 and the player after 2.5. Boxes() holds
    // back the tap there for 3.5, one more than the later delay, and UNIT_HEX_HINT pairs 0.25 with
    // 1.25 the same way, so a longer delay here calls for a longer block there.
    script.phrases = {
        {Stage::PLAYER_GREETINGS, boss, &Controller::BossGreetingsText, 0.25f},
        {Stage::PLAYER_GREETINGS, player, &Controller::PlayerGreetingsText, 2.5f},
        {Stage::UNIT_HEX_HINT, player, &Controller::UnitHexHintText, 0.25f},
        {Stage::USE_FIRST_HEAL, player, &Controller::PlayerUseFirstHealText},
        {Stage::HEAL_TO_FULL, player, &Controller::HealToFullText},
        {Stage::MANA_HINT, player, &Controller::PlayerManaHintText},
        {Stage::ALLY_APPEAR, player, &Controller::FirstAllyWillHelpText},
        {Stage::ALLY_DAMAGE_HINT, player, &Controller::AllyDealDamageHint},
        {Stage::BOSS_MUDA_MUDA_HIT_PLAYER_THEN_DD, boss, &Controller::BossHitPlayerThenDDText},
        {Stage::BOSS_TARGET_HINT, player, &Controller::BossTargetExplanationText},
        {Stage::HEAL_ALLIES_TO_FULL, player, &Controller::HealAlliesToFullText},
        {Stage::PREPARE_FOR_BATTLE, player, &Controller::PrepareForBattleText},
    };
    // The greetings' tap leaves the boss's greeting up until its first hit; the target hint's tap
    // leaves the indicator up until the heal of the allies begins.
    script.phraseEnds = {
        {Stage::PLAYER_GREETINGS, true, false},
        {Stage::UNIT_HEX_HINT, true, false},
        {Stage::ALLY_APPEAR, false, false},
        {Stage::PREPARE_FOR_BATTLE, false, false},
    };
}

const std::vector<PriestFirstTutorialDialogSystem::StageBoxes>& PriestFirstTutorialDialogSystem::Boxes() {
    // Built on the first call and kept for the program's life, so a pointer to one of its rows
    // stays valid. A stage without a row, such as USE_FIRST_HEAL, hides nothing and starts no tap
    // block.
    static const std::vector<StageBoxes> boxes = {
        {.stage = Stage::PLAYER_GREETINGS, .tapBlock = 3.5f},
        {.stage = Stage::BOSS_FIRST_HIT, .hidePlayerDialog = true, .hideBossDialog = true},
        {.stage = Stage::UNIT_HEX_HINT, .tapBlock = 1.25f},
        {.stage = Stage::HEAL_TO_FULL, .hideTapHint = true},
        {.stage = Stage::MANA_HINT, .hideTapHint = true, .tapBlock = 1.25f},
        {.stage = Stage::ALLY_APPEAR, .tapBlock = 1.0f},
        {.stage = Stage::BOSS_MUDA_MUDA_HIT_PLAYER_THEN_DD, .hidePlayerDialog = true},
        {.stage = Stage::BOSS_TARGET_HINT, .hideBossDialog = true, .tapBlock = 1.0f},
        {.stage = Stage::HEAL_ALLIES_TO_FULL, .hideBossDialog = true, .hideTapHint = true},
        {.stage = Stage::PREPARE_FOR_BATTLE, .tapBlock = 1.5f},
        {.stage = Stage::BATTLE, .hidePlayerDialog = true, .hideBossDialog = true},
    };
    return boxes;
}

void PriestFirstTutorialDialogSystem::StartGreetingsDialog(StageEvent& event, ControllerNode& node) {
    Controller* controller = PriestFirstTutorial::ControllerOf(node);
    if (!controller) return;
    const Stage stage = event.NewStage;
    const StageBoxes* boxes = Script::Find(Boxes(), stage);
    if (boxes) {
        // Hiding comes before the phrases, so a stage can clear a box and still speak in it.
        if (boxes->hideTapHint) Frame::HideTapHint(*controller);
        if (boxes->hidePlayerDialog) Frame::HideBox(controller->PlayerDialog);
        if (boxes->hideBossDialog) Frame::HideBox(controller->BossDialog);
    }
    // A snapshot: playing a phrase runs no handler, but the table is the battle's to change.
    const std::vector<Script::Phrase> phrases = PriestFirstTutorial::Script().phrases;
    // The whole table is walked instead of stopping at the first match, since a stage can own more
    // than one phrase.
    for (const Script::Phrase& phrase : phrases) {
        if (phrase.stage != stage) continue;
        UI::DialogController* dialog = (controller->*(phrase.dialog)).Get();
        const std::string& text = controller->*(phrase.text);
        // A missing box costs only its own phrase; the stage's other phrases and its tap block
        // still go ahead.
        if (!dialog) {
            Platform::Log::Error(std::string(PriestFirstTutorial::NAME) + ": no dialog box for \"" + text + "\"");
            continue;
        }
        // What counts is whether a delay is given, not its size: a delay of 0 would still take the
        // first branch and type at TEXT_SPEED.
        if (phrase.delay) Frame::PlayPhraseAfterDelay(*controller, dialog, text, *phrase.delay, TEXT_SPEED, -1.0f);
        else dialog->PlayTextKey(text, -1.0f);
    }
    if (boxes && boxes->tapBlock) Frame::StartPhraseBlock(*controller, *boxes->tapBlock);
}

} // namespace Brevane::Tutorial
