#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The fourth scripted battle's dialog: the boss's greeting and last word, the player's lines on the
// heal over time and the dispel. The two lines that ask for a swipe play without a skip block, so
// no tap ends them: the swipe does.
class PriestFourthTutorialDialogSystem : public TutorialDialogSystem<PriestFourthTutorial> {
public:
    using Stages = PriestFourthTutorialStages;

    PriestFourthTutorialDialogSystem();

    static void Bind(OstrumEcs::Binder<PriestFourthTutorialDialogSystem>& b) {
        b.On<&PriestFourthTutorialDialogSystem::StartGreetingsDialog>(0);
        b.On<&PriestFourthTutorialDialogSystem::EndPhraseByTap>(0);
    }

    void StartGreetingsDialog(StageEvent& e, ControllerNode& node);

    static void FillScript(TutorialBattleScript<PriestFourthTutorial>& script);
};

} // namespace Brevane::Tutorial
