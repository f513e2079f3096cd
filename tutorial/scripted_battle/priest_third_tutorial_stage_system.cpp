/*
 * Moves the third battle from stage to stage, by its timed and tap rows and by skill, cooldown,
 * health, buff and cast events. Most handlers go through ChangeStageFrom with a delay and the
 * stage they expect to leave; the cast-end handler sends its stage directly. The rows reach the
 * frame through the battle's shared script, which Activate fills.
 */
#include "tutorial/scripted_battle/priest_third_tutorial_stage_system.h"

#include "ai/boss_components.h"
#include "battle/health_components.h"
#include "battle/self_component.h"
#include "classes/priest/priest_heal_skills.h"

namespace Brevane::Tutorial {

using Stages = PriestThirdTutorialStages;

void PriestThirdTutorialStageSystem::Fill(TutorialBattleScript<PriestThirdTutorial>& script) {
    script.automatic = {{Stages::INITIALIZE, Stages::PLAYER_GREETINGS, 1.0f}};
    // WAIT_FOR_STRONG_HIT and USE_STRONG_HEAL have no row, so a tap cannot skip the boss's hit or
    // the player's heal.
    script.onTap = {
        {Stages::PLAYER_GREETINGS, Stages::WAIT_FOR_STRONG_HIT, 0.5f},
        {Stages::ADD_STRONG_HEAL, Stages::USE_STRONG_HEAL, 0.5f},
        {Stages::CD_HINT, Stages::PREPARE_TO_FIGHT, 0.5f},
        {Stages::PREPARE_TO_FIGHT, Stages::FIGHT, 0.5f},
    };
}

// The script outlives an activation; Fill assigns whole tables, so activating again replaces the
// rows instead of doubling them.
void PriestThirdTutorialStageSystem::Activate() { Fill(PriestThirdTutorial::Script()); }

void PriestThirdTutorialStageSystem::ChangeStageBySkillUse(ApplySkillEvent& e, SkillNode& node) {
    const auto* controller = Frame::ControllerNow();
    if (!controller || !e.Caster) return;
    const OstrumEcs::EntityPtr skill = node.EntityPtr();
    if (controller->CurrentStage == Stages::WAIT_FOR_STRONG_HIT) {
        // Both tests are needed: the boss's other skills, and this skill from another caster,
        // leave the stage waiting.
        if (e.Caster->Has<BossComponent>() && skill->ConfigPath == FIRST_STRONG_HIT)
            Frame::ChangeStageFrom(Stages::WAIT_FOR_STRONG_HIT, Stages::ADD_STRONG_HEAL, 0.25f, false);
    } else if (controller->CurrentStage == Stages::USE_STRONG_HEAL) {
        // The heal is known by its component, not its config path, and must come from the player's
        // own unit.
        if (e.Caster->Has<SelfComponent>() && skill->Has<PriestStrongHealSkillComponent>())
            Frame::ChangeStageFrom(Stages::USE_STRONG_HEAL, Stages::CD_HINT, 0.5f, false);
    }
}

// Any skill's cooldown, of any unit, ends the cooldown's explanation.
void PriestThirdTutorialStageSystem::ChangeStage(EndCooldownEvent&, SkillNode&) {
    // The tap row out of CD_HINT leads to the same stage, so the explanation ends by whichever
    // comes first.
    Frame::ChangeStageFrom(Stages::CD_HINT, Stages::PREPARE_TO_FIGHT, 0.5f, false);
}

void PriestThirdTutorialStageSystem::ChangeStageByHealthChange(HealthChangeEvent&, UnitNode& node) {
    // Only exactly zero counts as death here; a unit left with 0.5 health does not move the stage.
    if (node.Get<HealthComponent>().CurrentHealth == 0.0f)
        Frame::ChangeStageFrom(Stages::WAIT_FOR_DEATH, Stages::DEATH_HINT, 0.5f, false);
}

void PriestThirdTutorialStageSystem::ChangeStageOnBuff(OstrumEcs::NodeAddedEvent&, NewTickBuffNode& node) {
    if (node.EntityPtr()->ConfigPath == INSTA_DEATH_BUFF)
        Frame::ChangeStageFrom(Stages::WAIT_FOR_NEXT_DEBUFF, Stages::NEW_DISPEL_SKILL, 0.5f, false);
}

// Sent at once, past the pending-change guard.
void PriestThirdTutorialStageSystem::ChangeStageOnCastEnd(EndCastEvent& e, SkillNode&) {
    const auto* controller = Frame::ControllerNow();
    if (!controller || !e.Caster || !e.Caster->Has<SelfComponent>()) return;
    // SendStage is given no stage to leave, so the current one has to be checked here first.
    if (controller->CurrentStage == Stages::WAIT_FOR_CAST_BEFORE_DISPEL) Frame::SendStage(Stages::USE_DISPEL_SKILL);
    else if (controller->CurrentStage == Stages::WAIT_FOR_CAST_BEFORE_MASS_SHIELD) Frame::SendStage(Stages::USE_MASS_SHIELD);
}

// These two look for the controller and change nothing.
void PriestThirdTutorialStageSystem::ChangeStageBySkillUse(UseSkillEvent&, SkillNode&) { (void)Frame::ControllerNow(); }
void PriestThirdTutorialStageSystem::ChangeStageByCast(StartCastEvent&, SkillNode&) { (void)Frame::ControllerNow(); }

} // namespace Brevane::Tutorial
