#include "tutorial/scripted_battle/priest_first_tutorial_input_restriction_system.h"

#include <vector>

namespace Brevane::Tutorial {

namespace {
using Stage = PriestFirstTutorialStages;
} // namespace

void PriestFirstTutorialInputRestrictionSystem::FillScript(TutorialBattleScript<PriestFirstTutorial>& script) {
    // Segments closed once the stage has begun; a stage not listed leaves the circle as it is.
    script.restrictions = {
        {Stage::USE_FIRST_HEAL, {1, 2, 3, 4, 5}},
        {Stage::HEAL_TO_FULL, {1, 2, 3, 4, 5}},
        {Stage::PREPARE_FOR_BATTLE, {0, 1, 2, 3, 4, 5}},
        {Stage::BATTLE, {}},
    };
    // Every target the skill-use gate accepts is allowed in this battle.
    script.forbids = nullptr;
}

void PriestFirstTutorialInputRestrictionSystem::BlockAllCircleInput(StageEvent& event, ControllerNode& node) {
    if (event.NewStage != Stage::INITIALIZE) return;
    PriestFirstTutorialController* controller = PriestFirstTutorial::ControllerOf(node);
    if (!controller || !controller->InputController) return;
    std::vector<int32_t> all;
    for (int32_t segment = 0; segment < SEGMENTS; ++segment) all.push_back(segment);
    controller->InputController->AddRestriction(all);
}

} // namespace Brevane::Tutorial
