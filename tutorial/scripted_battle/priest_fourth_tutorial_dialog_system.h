#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The fourth scripted battle's dialog.
class PriestFourthTutorialDialogSystem : public TutorialDialogSystem<PriestFourthTutorial> {
public:
    static void Bind(OstrumEcs::Binder<PriestFourthTutorialDialogSystem>& b) {
        b.On<&PriestFourthTutorialDialogSystem::StartGreetingsDialog>(0);
        b.On<&PriestFourthTutorialDialogSystem::EndPhraseByTap>(0);
    }
};

} // namespace Brevane::Tutorial
