#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "ecs/group.h"
#include "battle/self_component.h"
#include "buffs/buff_components.h"
#include "presentation/ui_group_components.h"
#include "skills/skill_events.h"
#include "tutorial/widgets/finger_helper.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "tutorial/scripted_battle/priest_tutorial_battles.h"
#include "tutorial/scripted_battle/scripted_battle_common.h"
#include "ui/battle/input/circle_input_controller.h"
#include "ui/battle/input/circle_input_ui_controller.h"
#include "ui/battle/input/unit_info_ui_controller.h"
#include "ui/text/dialog_controller.h"

namespace Brevane::Tutorial {

// The operations every scripted battle shares, written once over a battle's stages, controller and
// script (Battle is one of PriestFirstTutorial ... PriestFourthTutorial).
//
// Every delay, routine, stage event and tap belongs to the run of the battle it was made in: once
// that run's battlefield holds the ended marker, or a later run has begun, it changes nothing. A
// retried battle runs on the same controller, so a step left over from the previous run would
// otherwise freeze time, show the tap indicator or move stages in the next one.
template <class Battle>
struct ScriptedBattle {
    using Stages = typename Battle::Stages;
    using Controller = typename Battle::Controller;
    using ControllerNode = typename Battle::ControllerNode;
    using StageEvent = typename Battle::StageEvent;
    using Script = TutorialBattleScript<Battle>;

    // The run a step was made in.
    struct RunToken {
        Platform::Ref<Controller> controller;
        uint64_t run = 0;
    };

    static std::shared_ptr<ControllerNode> Node() { return OstrumEcs::Ecs::FirstNode<ControllerNode>(); }
    static Controller* ControllerNow() {
        const auto node = Node();
        return node ? Battle::ControllerOf(*node) : nullptr;
    }

    static RunToken TokenOf(Controller& controller) { return {Platform::Ref<Controller>(&controller), controller.Run}; }
    // The step's run is still the running one and its battle goes on.
    static Controller* Live(const RunToken& token) {
        Controller* controller = token.controller.Get();
        if (!controller || controller->Run != token.run || controller != ControllerNow()) return nullptr;
        if (ScriptedBattleCommon::BattleHasEnded()) return nullptr;
        return controller;
    }

    // --- the stage machine ---

    // Sends the stage event at once to the controller's entity.
    static void SendStage(Stages stage) {
        const auto node = Node();
        if (!node) return;
        StageEvent event(stage);
        node->EntityPtr()->SendEvent(event);
    }

    // ChangeCurrentStage: the first handler of every stage event. An event that comes after the
    // battle's end is stopped here, so no later handler acts on it.
    static void ChangeCurrentStage(StageEvent& event, ControllerNode& node) {
        Controller* controller = Battle::ControllerOf(node);
        if (!controller) {
            Platform::Log::Error(std::string(Battle::NAME) + ": the controller is not set");
            event.IsCanceled = true;
            return;
        }
        if (event.NewStage != Stages::INITIALIZE && ScriptedBattleCommon::BattleHasEnded()) {
            event.IsCanceled = true;
            return;
        }
        ScriptedBattleCommon::LogInjected(StageName(event.NewStage));
        if (event.NewStage == Stages::INITIALIZE) ++controller->Run;
        controller->IsStageChangeInProcess = false;
        controller->CanEndPhrase = false;
        controller->CurrentStage = event.NewStage;
    }

    static void ChangeStageWithDelayIfPossible(ControllerNode& node, Stages stage, float delay, bool isRealTimeDelay) {
        Controller* controller = Battle::ControllerOf(node);
        if (!controller || controller->IsStageChangeInProcess) return;
        if constexpr (Battle::LOGS_DELAYED_CHANGE)
            ScriptedBattleCommon::LogInjected("Start delayed event change to " + StageName(stage));
        controller->IsStageChangeInProcess = true;
        const RunToken token = TokenOf(*controller);
        auto send = [token, stage] {
            if (Live(token)) SendStage(stage);
        };
        if (!isRealTimeDelay) {
            OstrumEcs::EcsScheduler::DoActionAfterGameDelay(delay, send);
        } else {
            OstrumEcs::EcsScheduler::DoActionAfterRealtimeDelay(delay, [send] {
                Utils::MainThreadDispatcher::StartRoutine(ScriptedBattleCommon::DoActionAfterUnpause(send));
            });
        }
    }

    // Asks for `to` after the delay, when the battle stands in `from` (a change already pending
    // wins, as ever).
    static void ChangeStageFrom(Stages from, Stages to, float delay, bool isRealTimeDelay) {
        const auto node = Node();
        const Controller* controller = node ? Battle::ControllerOf(*node) : nullptr;
        if (!controller || controller->CurrentStage != from) return;
        ChangeStageWithDelayIfPossible(*node, to, delay, isRealTimeDelay);
    }

    // Steps of the battle's own script, kept to its run.
    static void AfterGameDelay(Controller& controller, float delay, std::function<void(Controller&)> action) {
        const RunToken token = TokenOf(controller);
        OstrumEcs::EcsScheduler::DoActionAfterGameDelay(delay, [token, action = std::move(action)] {
            if (Controller* live = Live(token)) action(*live);
        });
    }
    static void AfterRealDelay(Controller& controller, float delay, std::function<void(Controller&)> action) {
        const RunToken token = TokenOf(controller);
        OstrumEcs::EcsScheduler::DoActionAfterRealtimeDelay(delay, [token, action = std::move(action)] {
            if (Controller* live = Live(token)) action(*live);
        });
    }

    static void Follow(ControllerNode& node, const typename Script::Step& step) {
        if (!step.delay) SendStage(step.to);
        else ChangeStageWithDelayIfPossible(node, step.to, *step.delay, step.isRealTimeDelay);
    }

    // SwitchStageAutomatically: the script's follow-up of the event's own stage.
    static void SwitchStageAutomatically(StageEvent& event, ControllerNode& node) {
        if (const auto* step = Script::FindStep(Battle::Script().automatic, event.NewStage)) Follow(node, *step);
    }

    // --- taps ---

    // The controller a tap may act on: a phrase may be ended now and the battle goes on.
    static Controller* TapController() {
        Controller* controller = ControllerNow();
        if (!controller || !controller->CanEndPhrase || ScriptedBattleCommon::BattleHasEnded()) return nullptr;
        return controller;
    }

    static void SwitchStageByTap() {
        Controller* controller = TapController();
        if (!controller) return;
        if (const auto* step = Script::FindStep(Battle::Script().onTap, controller->CurrentStage))
            if (const auto node = Node()) Follow(*node, *step);
    }

    static void CustomLogicByTap() {
        Controller* controller = TapController();
        if (!controller) return;
        if (const auto* row = Script::Find(Battle::Script().tapActions, controller->CurrentStage))
            if (row->action) row->action(*controller);
    }

    static void EndPhraseByTap() {
        Controller* controller = TapController();
        if (!controller) return;
        controller->CanEndPhrase = false;
        const auto* row = Script::Find(Battle::Script().phraseEnds, controller->CurrentStage);
        if (!row) return;
        HideTapHint(*controller);
        if (row->hidePlayerDialog) HideBox(controller->PlayerDialog);
        if (row->hideBossDialog) HideBox(controller->BossDialog);
    }

    // --- phrases ---

    // The phrase may be ended by a tap once the block time is over; "click to continue" waits as
    // well for every box to have typed its words, so it never stands under half a sentence.
    static bool AnyBoxTyping(const Controller& controller) {
        for (const auto* box : {controller.PlayerDialog.Get(), controller.BossDialog.Get()})
            if (box && box->IsTyping()) return true;
        return false;
    }
    static Platform::Routine BlockPhraseSkippingTemporarily(RunToken token, float blockTime) {
        co_await Platform::WaitRealSeconds{blockTime};
        while (ScriptedBattleCommon::SkillInfoDialogOpen()) co_await Platform::NextFrame{};
        Controller* controller = Live(token);
        if (!controller) co_return;
        controller->CanEndPhrase = true;
        while (AnyBoxTyping(*controller)) {
            co_await Platform::NextFrame{};
            controller = Live(token);
            // Ended by a tap, or a new phrase started, before the words were out: no indicator.
            if (!controller || !controller->CanEndPhrase) co_return;
        }
        if (controller->TapToHintObject) controller->TapToHintObject->SetActive(true);
    }
    // A new phrase under a block takes an older phrase's indicator away until its own words are out.
    static void StartPhraseBlock(Controller& controller, float blockTime) {
        HideTapHint(controller);
        Utils::MainThreadDispatcher::StartRoutine(BlockPhraseSkippingTemporarily(TokenOf(controller), blockTime));
    }

    static void PlayTextWithBlock(Controller& controller, UI::DialogController* dialog, const std::string& text) {
        controller.CanEndPhrase = false;
        if (!dialog) {
            Platform::Log::Error(std::string(Battle::NAME) + ": no dialog box for \"" + text + "\"");
            return;
        }
        dialog->SetTextSpeed(0.03f);
        StartPhraseBlock(controller, controller.TimeBeforeSkipPhrase);
        dialog->PlayTextKey(text, -1.0f);
    }

    static Platform::Routine PhraseAfterDelay(RunToken token, Platform::Ref<UI::DialogController> dialog,
                                              std::string text, float delay, float speed, float timeToHide) {
        co_await Platform::WaitRealSeconds{delay};
        while (ScriptedBattleCommon::SkillInfoDialogOpen()) co_await Platform::NextFrame{};
        if (!Live(token) || !dialog) co_return;
        dialog->SetTextSpeed(speed);
        dialog->PlayTextKey(text, timeToHide);
    }
    static void PlayPhraseAfterDelay(Controller& controller, UI::DialogController* dialog, const std::string& text,
                                     float delay, float speed, float timeToHide) {
        Utils::MainThreadDispatcher::StartRoutine(
            PhraseAfterDelay(TokenOf(controller), Platform::Ref<UI::DialogController>(dialog), text, delay, speed, timeToHide));
    }

    // StartGreetingsDialog: the phrase of the event's own stage.
    static void StartGreetingsDialog(StageEvent& event, ControllerNode& node) {
        Controller* controller = Battle::ControllerOf(node);
        const auto* row = Script::Find(Battle::Script().phrases, event.NewStage);
        if (!controller || !row) return;
        PlayTextWithBlock(*controller, (controller->*(row->dialog)).Get(), controller->*(row->text));
    }

    // --- input restriction ---

    static void ChangeRestriction(StageEvent& event, ControllerNode& node) {
        Controller* controller = Battle::ControllerOf(node);
        const auto* row = Script::Find(Battle::Script().restrictions, event.NewStage);
        if (!controller || !row || !controller->InputController) return;
        controller->InputController->RemoveAllRestriction();
        if (!row->closedSegments.empty()) controller->InputController->AddRestriction(row->closedSegments);
    }

    // AllowAll: the battle is over, win or loss: every segment opens.
    static void AllowAll() {
        if (Controller* controller = ControllerNow(); controller && controller->InputController)
            controller->InputController->RemoveAllRestriction();
    }

    static void ForbidSkillOnSpecificTarget(UseSkillEvent& event) {
        const Controller* controller = ControllerNow();
        const auto& forbids = Battle::Script().forbids;
        if (controller && forbids && forbids(*controller, event)) event.IsCanceled = true;
    }

    // --- the script ---

    static void ActivateCustomLogic(StageEvent& event, ControllerNode& node) {
        Controller* controller = Battle::ControllerOf(node);
        const auto* row = Script::Find(Battle::Script().actions, event.NewStage);
        if (controller && row && row->action) row->action(*controller);
    }

    static bool HoldsBossIn(Stages stage) {
        return std::find(Battle::HELD_STAGES.begin(), Battle::HELD_STAGES.end(), stage) != Battle::HELD_STAGES.end();
    }
    static void HoldBossIfStillTalking(Controller& controller) {
        if (HoldsBossIn(controller.CurrentStage)) ScriptedBattleCommon::HoldBoss();
    }

    // HideAndBlock: the countdown is over; the boss waits while the script still talks.
    static void HideAndBlock() {
        Controller* controller = ControllerNow();
        if (!controller) return;
        if constexpr (Battle::BLOCKS_BOSS_INFO_AT_COUNTDOWN) ScriptedBattleCommon::SetBossInfoBlocked(true);
        if constexpr (Battle::START_LOG == BattleStartLog::Injected) ScriptedBattleCommon::LogInjected("Started battle");
        else ScriptedBattleCommon::LogToEngine("Started battle");
        if constexpr (Battle::HOLD_DELAY > 0.0f) AfterGameDelay(*controller, Battle::HOLD_DELAY, HoldBossIfStillTalking);
        else HoldBossIfStillTalking(*controller);
    }

    // HideFinger: the battle ends; the script's pointers go and the circle rests.
    static void HideFinger() {
        Controller* controller = ControllerNow();
        if (!controller) return;
        HideFingerOf(*controller);
        Brevane::CircleInputUIController* circle = controller->CircleInputUIController.Get();
        Brevane::UnitInfoUIController* unitInfo = controller->UnitInfoUIController.Get();
        if (circle) {
            circle->PlayHexDefaultModeAnimation();
            circle->Hide();
        }
        if constexpr (Battle::HIDES_UNIT_INFO_AT_END)
            if (unitInfo) unitInfo->Hide();
        if constexpr (Battle::SHOWS_PAUSE_AT_END)
            if (controller->PauseButton) controller->PauseButton->SetActive(true);
        if (circle) circle->IsInputControlLocked = true;
        if (unitInfo) unitInfo->IsInputControlLocked = true;
        Platform::Ref<Brevane::CircleInputUIController> circleRef(circle);
        Platform::Ref<Brevane::UnitInfoUIController> unitInfoRef(unitInfo);
        OstrumEcs::EcsScheduler::DoActionAfterGameDelay(0.3f, [circleRef, unitInfoRef] {
            if (circleRef) circleRef->IsInputControlLocked = false;
            if (unitInfoRef) unitInfoRef->IsInputControlLocked = false;
        });
        if constexpr (Battle::UNBLOCKS_BOSS_INFO_AT_END) ScriptedBattleCommon::SetBossInfoBlocked(false);
    }

    // --- the screen's pointers and boxes, as the scripts lay and clear them ---

    // The spotlight as the state lays it; with no state, where and as it last stood.
    static void ShowSpotlight(Controller& controller, const UI::TutorialUIFadeState* state) {
        UI::TutorialUIFade* fade = controller.TutorialFade.Get();
        if (!fade) return;
        if (state) fade->SetState(*state);
        fade->Show();
    }
    // The whole screen dimmed, with nothing cut out of the fade.
    static void DimScreen(Controller& controller) {
        UI::TutorialUIFade* fade = controller.TutorialFade.Get();
        if (!fade) return;
        fade->SetShape(UI::TutorialUIFadeShapeType::NONE);
        fade->Show();
    }
    static void HideSpotlight(Controller& controller) {
        if (controller.TutorialFade) controller.TutorialFade->Hide();
    }
    static void HideFingerOf(Controller& controller) {
        if (controller.FingerHelper) controller.FingerHelper->Hide();
    }
    static void HideTapHint(Controller& controller) {
        if (controller.TapToHintObject) controller.TapToHintObject->SetActive(false);
    }
    static void HideBox(const Platform::Ref<UI::DialogController>& box) {
        if (box) box->Hide();
    }
    // A phrase at the box's last speed, never hidden by itself and with no skip block: no tap ends
    // it, the next stage replaces it.
    static void PlayUntilReplaced(const Platform::Ref<UI::DialogController>& box, const std::string& text) {
        if (box) box->PlayTextKey(text, -1.0f);
    }

    // --- the free fight's finger (the battles with a FIGHT stage) ---
    //
    // While the battle fights freely the finger follows the latest unit struck by a ticking buff,
    // boss included, with the down-left swipe, until the player's own skill reaches that unit or it
    // dies. The target is never cleared: only the next ticking buff moves it.

    static Controller* FightController() {
        Controller* controller = ControllerNow();
        if (!controller || controller->CurrentStage != Stages::FIGHT || ScriptedBattleCommon::BattleHasEnded())
            return nullptr;
        return controller;
    }

    // BuffHintToDispel: a new ticking buff points the finger at its holder.
    static void BuffHintToDispel(const OstrumEcs::EntityPtr& buff) {
        Controller* controller = FightController();
        if (!controller || !buff) return;
        const BuffGroupComponent* group = buff->Get<BuffGroupComponent>();
        const OstrumEcs::EntityPtr holder = group ? OstrumEcs::EcsGroupController::GetGroupOwner(*group) : nullptr;
        if (!holder) return;
        controller->FightStageFingerTarget = holder;
        UI::FingerHelper* finger = controller->FingerHelper.Get();
        if (!finger) return;
        if (const UnitUIPositionComponent* frame = holder->Get<UnitUIPositionComponent>())
            if (const auto position = frame->ScreenPosition()) finger->SetPosition(*position);
        finger->PlaySwipeDownLeft();
    }

    // HideFingerAfter: the player's own skill reached the unit the finger points at.
    static void HideFingerAfter(const ApplySkillEvent& event) {
        Controller* controller = FightController();
        if (!controller || !event.Caster || !event.Caster->template Has<SelfComponent>()) return;
        if (!event.Target || event.Target != controller->FightStageFingerTarget) return;
        HideFingerOf(*controller);
    }

    // RemoveFingerFromDeadUnit: the unit the finger points at died.
    static void RemoveFingerFromDeadUnit(const OstrumEcs::EntityPtr& unit) {
        Controller* controller = FightController();
        if (!controller || !unit || unit != controller->FightStageFingerTarget) return;
        HideFingerOf(*controller);
    }

    // --- the tap-the-circle hint (the battles with a swipe hint) ---
    //
    // While the script is on, each tap that opens the skill circle counts, and every
    // TapCircleCountToHint taps the swipe hint shows. The count starts from 0 at switch-on and
    // switch-off. The skill circle view never raises its tap callback, so the count stays 0.

    // What a script system keeps between switching on and off.
    struct CircleTapCounter {
        Platform::Ref<Controller> controller;
        Platform::Ref<Brevane::CircleInputUIController> circle;
        uint64_t listener = 0;
    };

    // False when there is no controller to count on.
    static bool StartCountingCircleTaps(CircleTapCounter& counter) {
        Controller* controller = ControllerNow();
        if (!controller) return false;
        controller->TapCircleCount = 0;
        counter.controller = controller;
        counter.circle = controller->CircleInputUIController.Get();
        if (counter.circle)
            counter.listener = counter.circle->OnCircleInvokedByTap.AddListener(&ShowDontTapHintIfNeed);
        return true;
    }

    static void StopCountingCircleTaps(CircleTapCounter& counter) {
        // The controller's entity may already be leaving: take the controller kept at switch-on.
        if (Controller* controller = counter.controller.Get()) controller->TapCircleCount = 0;
        counter.controller = nullptr;
        if (counter.circle) counter.circle->OnCircleInvokedByTap.RemoveListener(counter.listener);
        counter.circle = nullptr;
    }

    static void ShowDontTapHintIfNeed() {
        Controller* controller = ControllerNow();
        if (!controller || ++controller->TapCircleCount < controller->TapCircleCountToHint) return;
        controller->TapCircleCount = 0;
        if (controller->SwipeHint) controller->SwipeHint->Show();
    }

    // --- switching the script on and off ---

    // The four systems on, in the order stage machine, dialog, input restriction, script; then the
    // battle starts from INITIALIZE.
    template <class StageSystem, class DialogSystem, class RestrictionSystem, class ScriptSystem>
    static void SwitchOn() {
        for (OstrumEcs::EcsSystem* system :
             {Find<StageSystem>(), Find<DialogSystem>(), Find<RestrictionSystem>(), Find<ScriptSystem>()})
            if (system) system->SetIsActive(true);
        SendStage(Stages::INITIALIZE);
    }
    template <class StageSystem, class DialogSystem, class RestrictionSystem, class ScriptSystem>
    static void SwitchOff() {
        for (OstrumEcs::EcsSystem* system :
             {Find<StageSystem>(), Find<DialogSystem>(), Find<RestrictionSystem>(), Find<ScriptSystem>()})
            if (system) system->SetIsActive(false);
    }

private:
    template <class System>
    static OstrumEcs::EcsSystem* Find() {
        return OstrumEcs::Ecs::FindSystem(OstrumEcs::SystemKeyOf<System>());
    }
};

} // namespace Brevane::Tutorial
