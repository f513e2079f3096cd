#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The second scripted battle's dialog.
class PriestSecondTutorialDialogSystem : public TutorialDialogSystem<PriestSecondTutorial> {
public:
    static void Bind(OstrumEcs::Binder<PriestSecondTutorialDialogSystem>& b) {
        b.On<&PriestSecondTutorialDialogSystem::StartGreetingsDialog>(0);
        b.On<&PriestSecondTutorialDialogSystem::EndPhraseByTap>(0);
    }
};

} // namespace Brevane::Tutorial
