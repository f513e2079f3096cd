#include "tutorial/scripted_battle/priest_third_tutorial_custom_logic_system.h"

#include "tutorial/scripted_battle/priest_third_tutorial_input_restriction_system.h"
#include "tutorial/scripted_battle/scripted_battle_common.h"
#include "tutorial/tutorial_skill_grant.h"

namespace Brevane::Tutorial {

using Stages = PriestThirdTutorialStages;
using Controller = PriestThirdTutorialController;

namespace {

// The boss fights again, under provocation: the party attacks it only while that buff is on.
void LetTheBossFight(Controller&) { ScriptedBattleCommon::ReleaseBossUnderProvocation(); }

} // namespace

void PriestThirdTutorialCustomLogicSystem::Fill(TutorialBattleScript<PriestThirdTutorial>& script) {
    script.actions = {
        {Stages::WAIT_FOR_STRONG_HIT, LetTheBossFight},
        {Stages::ADD_STRONG_HEAL,
         [](Controller& controller) {
             ScriptedBattleCommon::HoldBossAndEndProvocation();
             TutorialSkillGrant::GrantForLesson(controller, STRONG_HEAL, STRONG_HEAL_SLOT);
             Frame::ShowSpotlight(controller, controller.StrongHealSkillFadeState.Get());
         }},
        {Stages::USE_STRONG_HEAL,
         [](Controller& controller) {
             Frame::HideSpotlight(controller);
             const OstrumEcs::EntityPtr weakest = GetWeakestUnitWithoutHeal();
             UI::FingerHelper* finger = controller.FingerHelper.Get();
             if (!weakest || !finger) return;
             if (const auto* frame = weakest->Get<UnitUIPositionComponent>())
                 if (const auto position = frame->ScreenPosition()) finger->SetPosition(*position);
             finger->PlaySwipeUpRight();
         }},
        {Stages::CD_HINT,
         [](Controller& controller) {
             ScriptedBattleCommon::SetTutorialTimeScale(0.7f);
             Frame::ShowSpotlight(controller, controller.SkillsCircleFadeState.Get());
             Frame::HideFingerOf(controller);
         }},
        {Stages::PREPARE_TO_FIGHT,
         [](Controller& controller) {
             Frame::HideSpotlight(controller);
             ScriptedBattleCommon::SetTutorialTimeScale(1.0f);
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
    Frame::StartCountingCircleTaps(circleTaps_);
}

void PriestThirdTutorialCustomLogicSystem::Deactivate() { Frame::StopCountingCircleTaps(circleTaps_); }

} // namespace Brevane::Tutorial
