#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The third scripted battle's input restriction.
class PriestThirdTutorialInputRestrictionSystem : public TutorialInputRestrictionSystem<PriestThirdTutorial> {
public:
    static void Bind(OstrumEcs::Binder<PriestThirdTutorialInputRestrictionSystem>& b) {
        b.On<&PriestThirdTutorialInputRestrictionSystem::ChangeRestriction>(0);
        b.On<&PriestThirdTutorialInputRestrictionSystem::ForbidSkillOnSpecificTarget>(-5);
        b.On<&PriestThirdTutorialInputRestrictionSystem::AllowAll>(0);
        b.On<&PriestThirdTutorialInputRestrictionSystem::ShowNoMana>(-10);
        b.On<&PriestThirdTutorialInputRestrictionSystem::ShowCantTargetDead>(-10);
        b.On<&PriestThirdTutorialInputRestrictionSystem::ShowCooldown>(-10);
        b.On<&PriestThirdTutorialInputRestrictionSystem::ShowCasting>(-10);
        b.On<&PriestThirdTutorialInputRestrictionSystem::ShowForbidding>(-10);
    }
};

} // namespace Brevane::Tutorial
