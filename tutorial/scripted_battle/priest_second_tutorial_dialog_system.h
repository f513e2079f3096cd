#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The second scripted battle's dialog: besides the phrases of its table, each stage clears the
// boxes the last one left, and the area heal's two requests stay on the box until the next stage.
class PriestSecondTutorialDialogSystem : public TutorialDialogSystem<PriestSecondTutorial> {
public:
    static void Bind(OstrumEcs::Binder<PriestSecondTutorialDialogSystem>& b) {
        b.On<&PriestSecondTutorialDialogSystem::StartGreetingsDialog>(0);
        b.On<&PriestSecondTutorialDialogSystem::EndPhraseByTap>(0);
    }

    void StartGreetingsDialog(StageEvent& e, ControllerNode& node);
};

} // namespace Brevane::Tutorial
