#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The second scripted battle's input restriction.
class PriestSecondTutorialInputRestrictionSystem : public TutorialInputRestrictionSystem<PriestSecondTutorial> {
public:
    static void Bind(OstrumEcs::Binder<PriestSecondTutorialInputRestrictionSystem>& b) {
        b.On<&PriestSecondTutorialInputRestrictionSystem::ChangeRestriction>(0);
        b.On<&PriestSecondTutorialInputRestrictionSystem::ForbidSkillOnSpecificTarget>(-5);
        b.On<&PriestSecondTutorialInputRestrictionSystem::AllowAll>(0);
        b.On<&PriestSecondTutorialInputRestrictionSystem::ShowNoMana>(-10);
        b.On<&PriestSecondTutorialInputRestrictionSystem::ShowCantTargetDead>(-10);
        b.On<&PriestSecondTutorialInputRestrictionSystem::ShowCooldown>(-10);
        b.On<&PriestSecondTutorialInputRestrictionSystem::ShowCasting>(-10);
        b.On<&PriestSecondTutorialInputRestrictionSystem::ShowForbidding>(-10);
    }
};

} // namespace Brevane::Tutorial
