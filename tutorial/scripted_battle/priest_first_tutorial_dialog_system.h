#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The first scripted battle's dialog.
class PriestFirstTutorialDialogSystem : public TutorialDialogSystem<PriestFirstTutorial> {
public:
    static void Bind(OstrumEcs::Binder<PriestFirstTutorialDialogSystem>& b) {
        b.On<&PriestFirstTutorialDialogSystem::StartGreetingsDialog>(0);
        b.On<&PriestFirstTutorialDialogSystem::EndPhraseByTap>(0);
    }
};

} // namespace Brevane::Tutorial
