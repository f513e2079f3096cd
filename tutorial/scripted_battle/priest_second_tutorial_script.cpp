/*
 * Builds the tables that the shared frame plays the second battle from. The timed and tap rows
 * carry the stage only part of the way; the boss's area attack, the use of the area heal, full
 * party health and a refusal for mana move it on through the stage system. The actions set lasting
 * state, such as the time scale, the boss's hold, the spotlight, the finger and the queue's order,
 * and a later stage undoes it. A row that is moved or dropped can therefore leave the game slowed
 * or the boss held.
 */
#include "tutorial/scripted_battle/priest_second_tutorial_script.h"

#include "battle/battle_field_util.h"
#include "buffs/buffs_utils.h"
#include "presentation/ui_group_components.h"
#include "tutorial/scripted_battle/scripted_battle.h"
#include "tutorial/scripted_battle/scripted_battle_common.h"
#include "tutorial/tutorial_skill_grant.h"
#include "ui/battle/input/circle_input_controller.h"
#include "ui/battle/input/circle_input_ui_controller.h"
#include "ui/battle/input/unit_info_ui_controller.h"
#include "ui/screens/canvas_order_switcher.h"
#include "ui/text/dialog_controller.h"

namespace Brevane::Tutorial {

namespace {

using Stage = PriestSecondTutorialStages;
using Controller = PriestSecondTutorialController;
using Script = TutorialBattleScript<PriestSecondTutorial>;
using Frame = ScriptedBattle<PriestSecondTutorial>;

// SwitchOrder takes the opposite sense: raising passes false, lowering passes true.
void RaiseQueue(Controller& c, bool raised) {
    if (c.BossQueueObject) c.BossQueueObject->SwitchOrder(!raised);
}

} // namespace

// The PREPARE_TO_FINISH phrase reads this text through a member pointer, so it has to be set
// before that stage plays.
PriestSecondTutorialController::PriestSecondTutorialController() {
    PrepareForBattleText = "tutorial.priest-2.prepare-for-battle";
}

void ShowSwipeToAoeHeal(Controller& c) {
    UI::FingerHelper* finger = c.FingerHelper.Get();
    if (!finger) return;
    if (c.PlayerHexFadePosition) {
        finger->SetPosition(c.PlayerHexFadePosition->Rect().Position());
    } else if (const auto player = TutorialSkillGrant::PlayerUnit()) {
        // No rectangle set in the scene: the player's own frame is the player's hex.
        if (const auto* frame = player->Get<UnitUIPositionComponent>()) finger->SetPosition(frame->Rect().Position());
    }
    // Played even when neither position was found; the swipe then starts from wherever the finger
    // already is.
    finger->PlaySwipeDown();
}

// Nothing below runs while the script is built: the lambdas capture nothing and work on the
// controller handed to them when their stage comes.
Script MakePriestSecondTutorialScript() {
    Script s;
    s.automatic = {
        {Stage::INITIALIZE, Stage::BOSS_GREETINGS, 1.0f, false},
        {Stage::WAIT_FOR_BOSS_AOE, Stage::BOSS_QUEUE_HINT, 3.0f, false},
    };
    // BOSS_QUEUE_HINT has no row here: a tap there runs its tap action but leaves the stage
    // waiting for the boss's area attack.
    s.onTap = {
        {Stage::BOSS_GREETINGS, Stage::WAIT_FOR_BOSS_AOE, 0.5f, true},
        {Stage::USE_AOE_HEAL, Stage::USE_AOE_HEAL_2, 0.5f, true},
        {Stage::PREPARE_TO_FINISH, Stage::FINISH_BATTLE, 0.5f, true},
        {Stage::NO_MANA, Stage::NO_MANA_SKIP, 0.0f, true},
    };
    s.phrases = {
        {Stage::BOSS_GREETINGS, &TutorialBattleController::BossDialog, &Controller::BossGreetingsText},
        {Stage::BOSS_QUEUE_HINT, &TutorialBattleController::PlayerDialog, &Controller::BossQueueHintText},
        {Stage::USE_AOE_HEAL, &TutorialBattleController::PlayerDialog, &Controller::UseSkillAoeHealText},
        {Stage::PREPARE_TO_FINISH, &TutorialBattleController::PlayerDialog, &Controller::PrepareForBattleText},
        {Stage::NO_MANA, &TutorialBattleController::PlayerDialog, &Controller::NoManaText},
    };
    s.phraseEnds = {
        {Stage::BOSS_GREETINGS, false, false},
        {Stage::BOSS_QUEUE_HINT, true, false},
    };
    // Only the lesson's skills can be swiped: nothing while the queue is pointed out, then the
    // area heal alone until the free fight.
    s.restrictions = {
        {Stage::INITIALIZE, {2}},
        {Stage::NEW_HOT_SKILL, {0, 1, 2}},
        {Stage::BOSS_QUEUE_HINT, {0, 1, 2, 3}},
        {Stage::WAIT_FOR_BOSS_AOE, {}},
        {Stage::USE_AOE_HEAL_2, {0, 1, 2}},
        {Stage::FINISH_BATTLE, {}},
    };
    s.actions = {
        {Stage::INITIALIZE,
         [](Controller& c) {
             // The queue stays hidden through the greeting, until WAIT_FOR_BOSS_AOE turns it on.
             if (c.BossQueue) c.BossQueue->SetActive(false);
         }},
        {Stage::BOSS_QUEUE_HINT,
         [](Controller& c) {
             // This battle has BLOCKS_BOSS_INFO_AT_COUNTDOWN set and UNBLOCKS_BOSS_INFO_AT_END
             // clear, so the block is lifted here rather than at the end.
             ScriptedBattleCommon::SetBossInfoBlocked(false);
             ScriptedBattleCommon::SetTutorialTimeScale(0.2f);
             Frame::DimScreen(c);
             // A tap on the hint clears the dimming but leaves the queue raised; USE_AOE_HEAL
             // lowers it.
             RaiseQueue(c, true);
         }},
        {Stage::WAIT_FOR_BOSS_AOE,
         [](Controller& c) {
             if (c.BossQueue) c.BossQueue->SetActive(true);
             // The boss has to act from here on, because its area attack is what ends the queue
             // hint.
             ScriptedBattleCommon::ReleaseBoss();
         }},
        {Stage::USE_AOE_HEAL,
         [](Controller& c) {
             // The player may not have tapped during the hint, so the dimming and the slowed time
             // are undone here as well as in the tap action.
             RaiseQueue(c, false);
             Frame::HideSpotlight(c);
             ScriptedBattleCommon::SetTutorialTimeScale(1.0f);
             // The boss stays held while the heal is taught, until FINISH_BATTLE releases it.
             ScriptedBattleCommon::HoldBoss();
             // The heal goes into slot 3, the one segment that USE_AOE_HEAL_2 leaves out of its
             // closed list {0, 1, 2}.
             TutorialSkillGrant::GrantForLesson(c, PRIEST_SECOND_AOE_HEAL_PATH, PRIEST_SECOND_AOE_HEAL_SLOT);
             Frame::ShowSpotlight(c, c.AoeHealFadeState.Get());
         }},
        {Stage::USE_AOE_HEAL_2,
         [](Controller& c) {
             Frame::HideSpotlight(c);
             ShowSwipeToAoeHeal(c);
         }},
        {Stage::USE_AOE_HEAL_3,
         [](Controller& c) {
             Frame::HideSpotlight(c);
             // One heal may not fill everyone up, and this stage lasts until the whole party is at
             // full health, so the gesture is shown again.
             ShowSwipeToAoeHeal(c);
         }},
        {Stage::FINISH_BATTLE,
         [](Controller& c) {
             Frame::HideSpotlight(c);
             Frame::HideFingerOf(c);
             ScriptedBattleCommon::ReleaseBoss();
             if (const auto boss = ScriptedBattleCommon::Boss())
                 BuffsUtils::ApplyBuff(boss, ScriptedBattleCommon::PROVOCATION, {});
             ScriptedBattleCommon::AddManaIfNotEnough(10.0f);
         }},
        {Stage::NO_MANA, [](Controller&) { ScriptedBattleCommon::SetTutorialTimeScale(0.0f); }},
        {Stage::NO_MANA_SKIP, [](Controller&) { ScriptedBattleCommon::SetTutorialTimeScale(1.0f); }},
    };
    s.tapActions = {
        {Stage::BOSS_QUEUE_HINT,
         [](Controller& c) {
             // Brings the scale from 0.2 back to 1.0 without a change of stage, so the boss
             // reaches its attack at normal speed.
             ScriptedBattleCommon::SetTutorialTimeScale(1.0f);
             Frame::HideSpotlight(c);
         }},
    };
    // On the side road to the heal-over-time lesson only the companion at (2, 1) may be healed.
    s.forbids = [](const Controller& c, const UseSkillEvent& e) {
        // The hex is looked up on each request in this stage, so the target is compared with
        // whoever stands there now. In other stages the first test fails and no target is refused.
        return c.CurrentStage == Stage::NEW_HOT_SKILL && e.Target != BattleFieldUtil::GetUnitOnField(2, 1);
    };
    return s;
}

} // namespace Brevane::Tutorial
