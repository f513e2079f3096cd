/*
 * Moves the battle from stage to stage by three routes: timed follow-ups, taps, and skills taking
 * effect. The first two are tables; the third is a handler that matches boss skills by their
 * config path and the player's skills by their component. HOT_HINT has two ways out, a tap or a
 * timeout.
 */
#include "tutorial/scripted_battle/priest_fourth_tutorial_stage_system.h"

#include "classes/priest/priest_hot_skills.h"
#include "skills/kinds/dispel_mana_skill_components.h"

namespace Brevane::Tutorial {

using Stages = PriestFourthTutorialStages;
using Controller = PriestFourthTutorialController;

PriestFourthTutorialStageSystem::PriestFourthTutorialStageSystem() { FillScript(PriestFourthTutorial::Script()); }

void PriestFourthTutorialStageSystem::FillScript(TutorialBattleScript<PriestFourthTutorial>& script) {
    // Each row gives the stage, its successor, the delay and whether that delay runs in real time.
    // DEBUFF_HINT slows the game to 0.7, so its 3 seconds last about 4.3 real ones.
    script.automatic = {
        {Stages::INITIALIZE, Stages::PLAYER_GREETINGS, 1.0f, false},
        {Stages::DEBUFF_HINT, Stages::USE_DISPEL, 3.0f, false},
    };
    script.onTap = {
        {Stages::PLAYER_GREETINGS, Stages::WAIT_FOR_STRONG_HIT, 0.5f, false},
        {Stages::ADD_HOT, Stages::USE_HOT, 0.5f, false},
        {Stages::HOT_HINT, Stages::WAIT_FOR_STRONG_HIT_2, 0.5f, false},
        {Stages::PREPARE_TO_FIGHT, Stages::FIGHT, 0.5f, false},
    };
}

void PriestFourthTutorialStageSystem::SwitchStageAutomatically(StageEvent& e, ControllerNode& node) {
    // Runs for every stage, since the table's follow-ups depend on it; the timer below is an
    // addition for HOT_HINT alone.
    Frame::SwitchStageAutomatically(e, node);
    if (e.NewStage != Stages::HOT_HINT) return;
    Controller* controller = PriestFourthTutorial::ControllerOf(node);
    if (!controller) return;
    // The player who does not tap still gets on: the timer gives way to a tap that came first.
    Frame::AfterGameDelay(*controller, HOT_HINT_TIMEOUT, [](Controller&) {
        Frame::ChangeStageFrom(Stages::HOT_HINT, Stages::WAIT_FOR_STRONG_HIT_2, 0.1f, false);
    });
}

// Each change names the stage it may start from, so the same skill applied at another time, such
// as a heal over time during FIGHT, moves nothing. A skill without a config path gets an empty
// one, which matches neither boss skill.
void PriestFourthTutorialStageSystem::ChangeStageBySkillUse(ApplySkillEvent&, SkillNode& node) {
    const OstrumEcs::EntityPtr skill = node.EntityPtr();
    const std::string path = skill->ConfigPath.value_or("");
    if (path == FIRST_STRONG_HIT_SKILL)
        Frame::ChangeStageFrom(Stages::WAIT_FOR_STRONG_HIT, Stages::ADD_HOT, 0.5f, false);
    if (skill->Has<PriestHotSkillComponent>())
        Frame::ChangeStageFrom(Stages::USE_HOT, Stages::HOT_HINT, 0.5f, false);
    if (path == DOT_SKILL)
        Frame::ChangeStageFrom(Stages::WAIT_FOR_STRONG_HIT_2, Stages::DEBUFF_HINT, 0.5f, false);
    // Game time stands still here: only a real-time delay can lead on.
    if (skill->Has<DispelSkillComponent>())
        Frame::ChangeStageFrom(Stages::USE_DISPEL, Stages::PREPARE_TO_FIGHT, 0.1f, true);
}

} // namespace Brevane::Tutorial
