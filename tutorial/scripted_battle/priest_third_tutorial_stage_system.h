#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The third scripted battle's stage machine.
class PriestThirdTutorialStageSystem : public TutorialStageSystem<PriestThirdTutorial> {
public:
    static void Bind(OstrumEcs::Binder<PriestThirdTutorialStageSystem>& b) {
        b.On<&PriestThirdTutorialStageSystem::ChangeCurrentStage>(-1);
        b.On<&PriestThirdTutorialStageSystem::SwitchStageAutomatically>(0);
        b.On<&PriestThirdTutorialStageSystem::SwitchStageByTap>(-1);
    }
};

} // namespace Brevane::Tutorial
