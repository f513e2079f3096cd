#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The second scripted battle's stage machine.
class PriestSecondTutorialStageSystem : public TutorialStageSystem<PriestSecondTutorial> {
public:
    static void Bind(OstrumEcs::Binder<PriestSecondTutorialStageSystem>& b) {
        b.On<&PriestSecondTutorialStageSystem::ChangeCurrentStage>(-1);
        b.On<&PriestSecondTutorialStageSystem::SwitchStageAutomatically>(0);
        b.On<&PriestSecondTutorialStageSystem::SwitchStageByTap>(-1);
    }
};

} // namespace Brevane::Tutorial
