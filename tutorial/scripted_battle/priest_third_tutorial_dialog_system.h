#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The third scripted battle's dialog: the boss greets and threatens on its box, the player's box
// teaches the strong heal and its cooldown.
class PriestThirdTutorialDialogSystem : public TutorialDialogSystem<PriestThirdTutorial> {
public:
    // The dialog's rows of the battle's script.
    static void Fill(TutorialBattleScript<PriestThirdTutorial>& script);

    // Tidies what the stage leaves behind, then plays the stage's phrase.
    void StartGreetingsDialog(StageEvent& e, ControllerNode& node);

    void Activate() override;

    static void Bind(OstrumEcs::Binder<PriestThirdTutorialDialogSystem>& b) {
        b.On<&PriestThirdTutorialDialogSystem::StartGreetingsDialog>(0);
        b.On<&PriestThirdTutorialDialogSystem::EndPhraseByTap>(0);
    }
};

} // namespace Brevane::Tutorial
