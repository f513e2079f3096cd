#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The first scripted battle's input restriction.
class PriestFirstTutorialInputRestrictionSystem : public TutorialInputRestrictionSystem<PriestFirstTutorial> {
public:
    static void Bind(OstrumEcs::Binder<PriestFirstTutorialInputRestrictionSystem>& b) {
        b.On<&PriestFirstTutorialInputRestrictionSystem::ChangeRestriction>(0);
        b.On<&PriestFirstTutorialInputRestrictionSystem::ForbidSkillOnSpecificTarget>(-5);
        b.On<&PriestFirstTutorialInputRestrictionSystem::AllowAll>(0);
        b.On<&PriestFirstTutorialInputRestrictionSystem::ShowNoMana>(-10);
        b.On<&PriestFirstTutorialInputRestrictionSystem::ShowCantTargetDead>(-10);
        b.On<&PriestFirstTutorialInputRestrictionSystem::ShowCooldown>(-10);
        b.On<&PriestFirstTutorialInputRestrictionSystem::ShowCasting>(-10);
        b.On<&PriestFirstTutorialInputRestrictionSystem::ShowForbidding>(-10);
    }
};

} // namespace Brevane::Tutorial
