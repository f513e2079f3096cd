#include "tutorial/scripted_battle/priest_first_tutorial_stage_system.h"

#include "battle/health_components.h"
#include "classes/priest/priest_heal_skills.h"
#include "tutorial/scripted_battle/scripted_battle_common.h"
#include "tutorial/tutorial_party_health.h"

namespace Brevane::Tutorial {

using Stage = PriestFirstTutorialStages;

PriestFirstTutorialStageSystem::PriestFirstTutorialStageSystem() { FillScript(PriestFirstTutorial::Script()); }

void PriestFirstTutorialStageSystem::FillScript(TutorialBattleScript<PriestFirstTutorial>& script) {
    // The two stages that end on their own: the allies' first blows are watched in real time (the
    // game runs on anyway), the boss's two hits in game time.
    script.automatic = {
        {Stage::ALLY_DAMAGE_HINT, Stage::BOSS_MUDA_MUDA_HIT_PLAYER_THEN_DD, 6.0f, true},
        {Stage::BOSS_MUDA_MUDA_HIT_PLAYER_THEN_DD, Stage::BOSS_TARGET_HINT, 6.0f, false},
    };
    script.onTap = {
        {Stage::PLAYER_GREETINGS, Stage::BOSS_FIRST_HIT, 0.5f, false},
        {Stage::UNIT_HEX_HINT, Stage::USE_FIRST_HEAL, 0.5f, true},
        {Stage::MANA_HINT, Stage::ALLY_APPEAR, std::nullopt, false},
        {Stage::ALLY_APPEAR, Stage::ALLY_DAMAGE_HINT, 0.5f, true},
        {Stage::BOSS_TARGET_HINT, Stage::HEAL_ALLIES_TO_FULL, 0.5f, true},
        {Stage::PREPARE_FOR_BATTLE, Stage::BATTLE, 0.5f, true},
    };
}

void PriestFirstTutorialStageSystem::Activate() {
    auto* controller = Frame::ControllerNow();
    hint_ = controller ? controller->Hint.Get() : nullptr;
    if (hint_) listener_ = hint_->OnClose.AddListener(&StartGreetings);
    ScriptedBattleCommon::SetBossInfoBlocked(true);
}

void PriestFirstTutorialStageSystem::Deactivate() {
    if (hint_) hint_->OnClose.RemoveListener(listener_);
    hint_ = nullptr;
    ScriptedBattleCommon::SetBossInfoBlocked(false);
}

void PriestFirstTutorialStageSystem::StartGreetings() {
    Frame::ChangeStageFrom(Stage::INITIALIZE, Stage::PLAYER_GREETINGS, 0.5f, false);
}

// Any change of any unit's health will do: in practice it is the boss's first hit on the player.
void PriestFirstTutorialStageSystem::ChangeStageByHealthChange(HealthChangeEvent&, UnitNode&) {
    const auto* controller = Frame::ControllerNow();
    if (controller && controller->CurrentStage == Stage::BOSS_FIRST_HIT) Frame::SendStage(Stage::UNIT_HEX_HINT);
}

// The health is read when the heal is asked for, not when it lands, and a heal the skill-use gate
// refuses counts the same: the lesson moves on with the first simple heal asked for at full health.
void PriestFirstTutorialStageSystem::ChangeStageBySkillUse(UseSkillEvent& e, SkillNode& node) {
    const auto* controller = Frame::ControllerNow();
    const auto controllerNode = Frame::Node();
    if (!controller || !controllerNode || !node.EntityPtr()->Has<PriestSimpleHealSkillComponent>()) return;
    switch (controller->CurrentStage) {
    case Stage::USE_FIRST_HEAL:
        Frame::SendStage(Stage::HEAL_TO_FULL);
        break;
    case Stage::HEAL_TO_FULL: {
        const auto* health = e.Target ? e.Target->Get<HealthComponent>() : nullptr;
        if (health && health->CurrentHealth == health->MaxHealth)
            Frame::ChangeStageWithDelayIfPossible(*controllerNode, Stage::MANA_HINT, 0.65f, true);
        break;
    }
    case Stage::HEAL_ALLIES_TO_FULL:
        if (WholePartyAtFullHealth())
            Frame::ChangeStageWithDelayIfPossible(*controllerNode, Stage::PREPARE_FOR_BATTLE, 0.65f, true);
        break;
    default:
        break;
    }
}

void PriestFirstTutorialStageSystem::ChangeStageBySkillUse(ApplySkillEvent&, SkillNode& node) {
    const auto* controller = Frame::ControllerNow();
    if (controller && controller->CurrentStage == Stage::CAST_PROCESS_HINT &&
        node.EntityPtr()->Has<PriestSimpleHealSkillComponent>())
        Frame::SendStage(Stage::HEAL_TO_FULL);
}

void PriestFirstTutorialStageSystem::ChangeCurrentByEndCD(EndCooldownEvent&, SkillNode& node) {
    const auto* controller = Frame::ControllerNow();
    if (controller && controller->CurrentStage == Stage::CD_HINT &&
        node.EntityPtr()->Has<PriestStrongHealSkillComponent>())
        Frame::SendStage(Stage::USE_STRONG_HEAL_ON_SELF);
}

} // namespace Brevane::Tutorial
