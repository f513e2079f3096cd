#include "tutorial/scripted_battle/priest_third_tutorial_custom_logic_system.h"

#include "app/settings/time_scale_channels.h"
#include "buffs/buffs_utils.h"
#include "ecs/engine/time_controller.h"
#include "registry/nodes/ai.h"
#include "tutorial/scripted_battle/priest_third_tutorial_input_restriction_system.h"
#include "tutorial/scripted_battle/scripted_battle_common.h"
#include "tutorial/tutorial_skill_grant.h"

namespace Brevane::Tutorial {

using OstrumEcs::Ecs;
using Stages = PriestThirdTutorialStages;
using Controller = PriestThirdTutorialController;

namespace {

OstrumEcs::EntityPtr Boss() {
    const auto boss = Ecs::FirstNode<Nodes::AISystem_ActiveBossNode>();
    return boss ? boss->EntityPtr() : nullptr;
}

// The boss fights again, under provocation: the party attacks it only while that buff is on.
void LetTheBossFight(Controller&) {
    ScriptedBattleCommon::ReleaseBossFromEveryStun();
    if (const auto boss = Boss()) BuffsUtils::ApplyBuff(boss, PriestThirdTutorialCustomLogicSystem::PROVOCATION, {});
}

void ShowFade(Controller& controller, const Platform::Ref<UI::TutorialUIFadeState>& state) {
    UI::TutorialUIFade* fade = controller.TutorialFade.Get();
    if (!fade) return;
    if (state) fade->SetState(*state);
    fade->Show();
}

void HideFade(Controller& controller) {
    if (controller.TutorialFade) controller.TutorialFade->Hide();
}

} // namespace

void PriestThirdTutorialCustomLogicSystem::Fill(TutorialBattleScript<PriestThirdTutorial>& script) {
    script.actions = {
        {Stages::WAIT_FOR_STRONG_HIT, LetTheBossFight},
        {Stages::ADD_STRONG_HEAL,
         [](Controller& controller) {
             ScriptedBattleCommon::HoldBoss();
             if (const auto boss = Boss()) BuffsUtils::EndBuff(boss, PROVOCATION, false);
             TutorialSkillGrant::Grant(TutorialSkillGrant::PlayerUnit(), STRONG_HEAL, STRONG_HEAL_SLOT);
             ShowFade(controller, controller.StrongHealSkillFadeState);
         }},
        {Stages::USE_STRONG_HEAL,
         [](Controller& controller) {
             HideFade(controller);
             const OstrumEcs::EntityPtr weakest = GetWeakestUnitWithoutHeal();
             UI::FingerHelper* finger = controller.FingerHelper.Get();
             if (!weakest || !finger) return;
             if (const auto* frame = weakest->Get<UnitUIPositionComponent>())
                 if (const auto position = frame->ScreenPosition()) finger->SetPosition(*position);
             finger->PlaySwipeUpRight();
         }},
        {Stages::CD_HINT,
         [](Controller& controller) {
             Utils::TimeController::SetTimeScale(Utils::TimeScaleChannels::TUTORIAL, 0.7f);
             ShowFade(controller, controller.SkillsCircleFadeState);
             if (controller.FingerHelper) controller.FingerHelper->Hide();
         }},
        {Stages::PREPARE_TO_FIGHT,
         [](Controller& controller) {
             HideFade(controller);
             Utils::TimeController::SetTimeScale(Utils::TimeScaleChannels::TUTORIAL, 1.0f);
         }},
        {Stages::FIGHT, LetTheBossFight},
    };
}

// The finger shows a unit the player may heal: the rule would silently refuse the boss's main
// target and a unit at full health, leaving the player swiping at the finger to no effect.
OstrumEcs::EntityPtr PriestThirdTutorialCustomLogicSystem::GetWeakestUnitWithoutHeal() {
    return ScriptedBattleCommon::GetWeakestUnitWithoutHeal<PartyMemberHealthNode>(
        [](const OstrumEcs::EntityPtr& unit) { return !PriestThirdTutorialInputRestrictionSystem::RefusesTarget(unit); });
}

void PriestThirdTutorialCustomLogicSystem::Activate() {
    Fill(PriestThirdTutorial::Script());
    auto* controller = Frame::ControllerNow();
    if (!controller) return;
    controller->TapCircleCount = 0;
    controller_ = controller;
    circle_ = controller->CircleInputUIController.Get();
    if (circle_) listener_ = circle_->OnCircleInvokedByTap.AddListener(&ShowDontTapHintIfNeed);
}

void PriestThirdTutorialCustomLogicSystem::Deactivate() {
    // The controller's entity may already be leaving: take the controller kept at switch-on.
    if (auto* controller = controller_.Get()) controller->TapCircleCount = 0;
    controller_ = nullptr;
    if (circle_) circle_->OnCircleInvokedByTap.RemoveListener(listener_);
    circle_ = nullptr;
}

// The skill circle view never raises its tap callback, so this stays unheard.
void PriestThirdTutorialCustomLogicSystem::ShowDontTapHintIfNeed() {
    auto* controller = Frame::ControllerNow();
    if (!controller || ++controller->TapCircleCount < controller->TapCircleCountToHint) return;
    controller->TapCircleCount = 0;
    if (controller->SwipeHint) controller->SwipeHint->Show();
}

} // namespace Brevane::Tutorial
