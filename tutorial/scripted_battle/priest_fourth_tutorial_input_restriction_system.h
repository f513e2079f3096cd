#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The fourth scripted battle's input restriction.
class PriestFourthTutorialInputRestrictionSystem : public TutorialInputRestrictionSystem<PriestFourthTutorial> {
public:
    static void Bind(OstrumEcs::Binder<PriestFourthTutorialInputRestrictionSystem>& b) {
        b.On<&PriestFourthTutorialInputRestrictionSystem::ChangeRestriction>(0);
        b.On<&PriestFourthTutorialInputRestrictionSystem::ForbidSkillOnSpecificTarget>(-5);
        b.On<&PriestFourthTutorialInputRestrictionSystem::AllowAll>(0);
        b.On<&PriestFourthTutorialInputRestrictionSystem::ShowNoMana>(-10);
        b.On<&PriestFourthTutorialInputRestrictionSystem::ShowCantTargetDead>(-10);
        b.On<&PriestFourthTutorialInputRestrictionSystem::ShowCooldown>(-10);
        b.On<&PriestFourthTutorialInputRestrictionSystem::ShowCasting>(-10);
        b.On<&PriestFourthTutorialInputRestrictionSystem::ShowForbidding>(-10);
    }
};

} // namespace Brevane::Tutorial
