#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The third scripted battle's dialog.
class PriestThirdTutorialDialogSystem : public TutorialDialogSystem<PriestThirdTutorial> {
public:
    static void Bind(OstrumEcs::Binder<PriestThirdTutorialDialogSystem>& b) {
        b.On<&PriestThirdTutorialDialogSystem::StartGreetingsDialog>(0);
        b.On<&PriestThirdTutorialDialogSystem::EndPhraseByTap>(0);
    }
};

} // namespace Brevane::Tutorial
