/*
 * Installs the second battle's script and manages the pointing finger around skill use. Switching
 * the logic on starts the tap count and shuts the boss information; switching it off reverses
 * both. The end of the battle restores the parts of the screen and the speed that stages may have
 * changed.
 */
#include "tutorial/scripted_battle/priest_second_tutorial_custom_logic_system.h"

#include "battle/self_component.h"
#include "classes/priest/priest_area_heal_skills.h"
#include "skills/unit_skill_components.h"
#include "tutorial/scripted_battle/priest_second_tutorial_script.h"
#include "tutorial/scripted_battle/scripted_battle_common.h"

namespace Brevane::Tutorial {

using Stage = PriestSecondTutorialStages;

PriestSecondTutorialCustomLogicSystem::PriestSecondTutorialCustomLogicSystem() {
    // Replaces the whole script, not a single table, so anything put into it earlier is lost.
    PriestSecondTutorial::Script() = MakePriestSecondTutorialScript();
}

void PriestSecondTutorialCustomLogicSystem::Activate() {
    // The boss information is blocked only if the count really started, while Deactivate unblocks
    // it in either case.
    if (Frame::StartCountingCircleTaps(circleTaps_)) ScriptedBattleCommon::SetBossInfoBlocked(true);
}

void PriestSecondTutorialCustomLogicSystem::Deactivate() {
    Frame::StopCountingCircleTaps(circleTaps_);
    ScriptedBattleCommon::SetBossInfoBlocked(false);
}

void PriestSecondTutorialCustomLogicSystem::HandleSkillApply(ApplySkillEvent& e, SkillNode& node) {
    auto* controller = Frame::ControllerNow();
    if (!controller) return;
    const auto& skill = node.EntityPtr();
    if (e.Caster) {
        const auto* autoAttack = e.Caster->Get<AutoAttackComponent>();
        // Auto attacks are told by their config path and skipped, so one landing during the
        // greeting does not take the finger away.
        if (autoAttack && skill->ConfigPath && autoAttack->SkillPath == *skill->ConfigPath) return;
    }
    UI::FingerHelper* finger = controller->FingerHelper.Get();
    if (controller->CurrentStage == Stage::USE_AOE_HEAL_3 && skill->Has<PriestMassHealSkillComponent>()) {
        if (finger) finger->Hide();
        Frame::AfterGameDelay(*controller, 3.0f, [](PriestSecondTutorialController& live) {
            // Every heal starts its own timer, so several may be pending. After heals at 0 and 2
            // seconds, the first timer shows the finger at 3 and the second finds it active at 5
            // and does nothing. A timer that outlives the stage is dropped.
            if (live.CurrentStage != Stage::USE_AOE_HEAL_3) return;
            if (live.FingerHelper && !live.FingerHelper->IsActive()) ShowSwipeToAoeHeal(live);
        });
    }
    if (controller->CurrentStage == Stage::BOSS_GREETINGS && e.Caster && e.Caster->Has<SelfComponent>() && finger)
        finger->Hide();
}

void PriestSecondTutorialCustomLogicSystem::HideFinger(EndBattleEvent& e, BattleFieldNode& node) {
    // The shared handling comes before the controller check, so it runs even when there is no
    // controller.
    TutorialCustomLogicSystem::HideFinger(e, node);
    auto* controller = Frame::ControllerNow();
    if (!controller) return;
    // A battle that ends while the queue is hidden, slowed, paused or dimmed would leave the next
    // battle so.
    if (controller->BossQueue) controller->BossQueue->SetActive(true);
    if (controller->BossQueueObject) controller->BossQueueObject->SwitchOrder(true);
    Frame::HideSpotlight(*controller);
    ScriptedBattleCommon::SetTutorialTimeScale(1.0f);
}

} // namespace Brevane::Tutorial
