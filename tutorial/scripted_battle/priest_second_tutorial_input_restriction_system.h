#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The second scripted battle's input restriction: the segments of its table, and on the side road
// to the heal-over-time lesson segment 2 opening again a second later.
class PriestSecondTutorialInputRestrictionSystem : public TutorialInputRestrictionSystem<PriestSecondTutorial> {
public:
    static void Bind(OstrumEcs::Binder<PriestSecondTutorialInputRestrictionSystem>& b) {
        b.On<&PriestSecondTutorialInputRestrictionSystem::ChangeRestriction>(0);
        b.On<UseSkillEvent, SelfSkillNode, &PriestSecondTutorialInputRestrictionSystem::ForbidSkillOnSpecificTarget>(-5);
        b.On<ApplySkillEvent, SelfSkillNode, &PriestSecondTutorialInputRestrictionSystem::ForbidSkillOnSpecificTarget>(-5);
        b.On<&PriestSecondTutorialInputRestrictionSystem::AllowAll>(0);
        b.On<&PriestSecondTutorialInputRestrictionSystem::ShowNoMana>(-10);
        b.On<&PriestSecondTutorialInputRestrictionSystem::ShowCantTargetDead>(-10);
        b.On<&PriestSecondTutorialInputRestrictionSystem::ShowCooldown>(-10);
        b.On<&PriestSecondTutorialInputRestrictionSystem::ShowCasting>(-10);
        b.On<&PriestSecondTutorialInputRestrictionSystem::ShowForbidding>(-10);
    }

    void ChangeRestriction(StageEvent& e, ControllerNode& node);
    // The stage's target rule on a use request: a use it refuses is not cast, costs nothing and shows nothing.
    void ForbidSkillOnSpecificTarget(UseSkillEvent& e, SelfSkillNode&) { Frame::ForbidSkillOnSpecificTarget(e); }
    // An application passes whatever the stage: only use requests are ruled on.
    void ForbidSkillOnSpecificTarget(ApplySkillEvent&, SelfSkillNode&) {}
};

} // namespace Brevane::Tutorial
