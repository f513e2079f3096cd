/*
 * Turns battle events into stage changes for the second battle. Each handler names the stage it
 * leaves as well as the one it enters, so the same event can arrive at other times without
 * belonging to the lesson's step.
 */
#include "tutorial/scripted_battle/priest_second_tutorial_stage_system.h"

#include "classes/priest/priest_area_heal_skills.h"
#include "skills/kinds/damage_skill_components.h"
#include "tutorial/tutorial_party_health.h"

namespace Brevane::Tutorial {

using Stage = PriestSecondTutorialStages;

namespace {

// Every change here waits in real time.
void Request(Stage from, Stage to, float realDelay) {
    ScriptedBattle<PriestSecondTutorial>::ChangeStageFrom(from, to, realDelay, true);
}

} // namespace

void PriestSecondTutorialStageSystem::ChangeStageBySkillUse(UseSkillEvent&, SkillNode& node) {
    const auto& skill = node.EntityPtr();
    // The hint runs at time scale 0.2, where 1.25 seconds of game time would last 6.25 real
    // seconds; hence the real-time wait.
    if (skill->Has<SimpleAoeDamageSkillLevelComponent>()) Request(Stage::BOSS_QUEUE_HINT, Stage::USE_AOE_HEAL, 1.25f);
    if (skill->Has<PriestMassHealSkillComponent>()) Request(Stage::USE_AOE_HEAL_2, Stage::USE_AOE_HEAL_3, 0.5f);
}

void PriestSecondTutorialStageSystem::ChangeStageBySkillUse(ApplySkillEvent&, SkillNode& node) {
    if (node.EntityPtr()->ConfigPath == "skills/set-health-skill")
        Request(Stage::BOSS_GREETINGS, Stage::NEW_HOT_SKILL, 0.5f);
}

void PriestSecondTutorialStageSystem::ChangeStageByHealthChange(HealthChangeEvent&, UnitNode&) {
    const auto* controller = Frame::ControllerNow();
    // The stage is tested first, so the party is examined only while the lesson waits for it.
    if (controller && controller->CurrentStage == Stage::USE_AOE_HEAL_3 && WholePartyAtFullHealth())
        Request(Stage::USE_AOE_HEAL_3, Stage::PREPARE_TO_FINISH, 0.65f);
}

void PriestSecondTutorialStageSystem::ExplainNoMana(PlayerSkillRestrictedEvent& e, OstrumEcs::EntityStubNode&) {
    // No row leads back to FINISH_BATTLE, so a later refusal for mana does not pause the fight
    // again.
    if (e.RestrictionType == TargetRestrictionTypes::NOT_ENOUGH_MANA)
        Request(Stage::FINISH_BATTLE, Stage::NO_MANA, 0.35f);
}

} // namespace Brevane::Tutorial
