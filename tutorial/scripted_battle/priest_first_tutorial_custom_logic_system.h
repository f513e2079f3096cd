#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The first scripted battle's script.
class PriestFirstTutorialCustomLogicSystem : public TutorialCustomLogicSystem<PriestFirstTutorial> {
public:
    static void Bind(OstrumEcs::Binder<PriestFirstTutorialCustomLogicSystem>& b) {
        b.On<&PriestFirstTutorialCustomLogicSystem::ActivateCustomLogic>(0);
        b.On<&PriestFirstTutorialCustomLogicSystem::HideAndBlock>(10);
        b.On<&PriestFirstTutorialCustomLogicSystem::HideFinger>(-1);
        b.On<&PriestFirstTutorialCustomLogicSystem::CustomLogicByTap>(-1);
    }
};

} // namespace Brevane::Tutorial
