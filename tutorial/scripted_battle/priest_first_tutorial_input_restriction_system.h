#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The first scripted battle's input restriction: the circle starts shut, opens the simple heal's
// segment when the first heal is taught, shuts again while the fight is announced and opens whole
// for the free fight. No target is refused.
class PriestFirstTutorialInputRestrictionSystem : public TutorialInputRestrictionSystem<PriestFirstTutorial> {
public:
    // The circle's six segments, the simple heal's being 0 (straight up).
    static constexpr int32_t SEGMENTS = 6;

    // The closed segments per stage, written into the battle's script.
    PriestFirstTutorialInputRestrictionSystem() { FillScript(PriestFirstTutorial::Script()); }
    static void FillScript(TutorialBattleScript<PriestFirstTutorial>& script);

    static void Bind(OstrumEcs::Binder<PriestFirstTutorialInputRestrictionSystem>& b) {
        b.On<&PriestFirstTutorialInputRestrictionSystem::BlockAllCircleInput>(0);
        b.On<&PriestFirstTutorialInputRestrictionSystem::ChangeRestriction>(0);
        b.On<&PriestFirstTutorialInputRestrictionSystem::ForbidSkillOnSpecificTarget>(-5);
        b.On<&PriestFirstTutorialInputRestrictionSystem::AllowAll>(0);
        b.On<&PriestFirstTutorialInputRestrictionSystem::ShowNoMana>(-10);
        b.On<&PriestFirstTutorialInputRestrictionSystem::ShowCantTargetDead>(-10);
        b.On<&PriestFirstTutorialInputRestrictionSystem::ShowCooldown>(-10);
        b.On<&PriestFirstTutorialInputRestrictionSystem::ShowCasting>(-10);
        b.On<&PriestFirstTutorialInputRestrictionSystem::ShowForbidding>(-10);
    }

    // INITIALIZE: every segment shut, whatever the previous run left open.
    void BlockAllCircleInput(StageEvent& event, ControllerNode& node);
};

} // namespace Brevane::Tutorial
