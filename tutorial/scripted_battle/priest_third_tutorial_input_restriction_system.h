#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The third scripted battle's input restriction: while the strong heal is taught only its segment
// stays open and it is meant for a wounded companion other than the boss's main target.
class PriestThirdTutorialInputRestrictionSystem : public TutorialInputRestrictionSystem<PriestThirdTutorial> {
public:
    // The restriction's rows of the battle's script.
    static void Fill(TutorialBattleScript<PriestThirdTutorial>& script);

    // The lesson's target rule in USE_STRONG_HEAL: the boss's main target and a unit at full health
    // are refused. A target without health (the empty hex left where a unit died) passes the rule:
    // the skill-use gate refuses it as it refuses any such target.
    static bool RefusesTarget(const OstrumEcs::EntityPtr& target);

    void Activate() override;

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
