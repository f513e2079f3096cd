#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The fourth scripted battle's stage machine.
class PriestFourthTutorialStageSystem : public TutorialStageSystem<PriestFourthTutorial> {
public:
    static void Bind(OstrumEcs::Binder<PriestFourthTutorialStageSystem>& b) {
        b.On<&PriestFourthTutorialStageSystem::ChangeCurrentStage>(-1);
        b.On<&PriestFourthTutorialStageSystem::SwitchStageAutomatically>(0);
        b.On<&PriestFourthTutorialStageSystem::SwitchStageByTap>(-1);
    }
};

} // namespace Brevane::Tutorial
