#pragma once
#include <optional>
#include <vector>

#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The first scripted battle's dialog: the boss's and the player's twelve phrases, how long each
// stage's phrase holds back the tap that ends it, and which boxes each stage and tap hide.
class PriestFirstTutorialDialogSystem : public TutorialDialogSystem<PriestFirstTutorial> {
public:
    using Stages = PriestFirstTutorialStages;

    // What entering a stage does to the boxes besides playing its phrases.
    struct StageBoxes {
        Stages stage;
        bool hidePlayerDialog = false;
        bool hideBossDialog = false;
        bool hideTapHint = false;
        // Real seconds from the stage's start before a tap may end its phrase; none: no tap does,
        // the stage ends by the player's healing, the boss's hit or on its own.
        std::optional<float> tapBlock = std::nullopt;
    };

    // The battle's phrases and what a tap that ends one hides, written into its script.
    PriestFirstTutorialDialogSystem() { FillScript(PriestFirstTutorial::Script()); }
    static void FillScript(TutorialBattleScript<PriestFirstTutorial>& script);

    static void Bind(OstrumEcs::Binder<PriestFirstTutorialDialogSystem>& b) {
        b.On<&PriestFirstTutorialDialogSystem::StartGreetingsDialog>(0);
        b.On<&PriestFirstTutorialDialogSystem::EndPhraseByTap>(0);
    }

    // Hides the stage's boxes, plays its phrases (each at once or after its delay) and starts its
    // tap block, counted from the stage's start.
    void StartGreetingsDialog(StageEvent& event, ControllerNode& node);

private:
    static const std::vector<StageBoxes>& Boxes();
};

} // namespace Brevane::Tutorial
