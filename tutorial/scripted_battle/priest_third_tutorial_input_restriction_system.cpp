/*
 * Writes the third battle's closed segments and target rule into its shared script on activation.
 * The custom logic system uses the same RefusesTarget test to choose where the finger points, so a
 * change to the rule moves the finger too.
 */
#include "tutorial/scripted_battle/priest_third_tutorial_input_restriction_system.h"

#include "battle/health_utils.h"
#include "skills/unit_skill_components.h"

namespace Brevane::Tutorial {

using Stages = PriestThirdTutorialStages;

void PriestThirdTutorialInputRestrictionSystem::Fill(TutorialBattleScript<PriestThirdTutorial>& script) {
    // Segments 0 and 3 close while the strong heal (slot 1) is taught, and stay closed until the
    // free fight.
    script.restrictions = {
        {Stages::INITIALIZE, {}},
        {Stages::USE_STRONG_HEAL, {0, 3}},
        {Stages::FIGHT, {}},
    };
    script.forbids = [](const PriestThirdTutorialController& controller, const UseSkillEvent& e) {
        return controller.CurrentStage == Stages::USE_STRONG_HEAL && RefusesTarget(e.Target);
    };
}

bool PriestThirdTutorialInputRestrictionSystem::RefusesTarget(const OstrumEcs::EntityPtr& target) {
    // A request with no target is not refused by this rule.
    if (!target) return false;
    if (target->Has<BossMainTargetComponent>()) return true;
    const HealthComponent* health = HealthUtils::GetHealth(target);
    // A unit at 80 of 100 may be healed, one at 100 of 100 may not; without a health component the
    // result is false.
    return health && health->CurrentHealth >= health->MaxHealth;
}

void PriestThirdTutorialInputRestrictionSystem::Activate() { Fill(PriestThirdTutorial::Script()); }

} // namespace Brevane::Tutorial
