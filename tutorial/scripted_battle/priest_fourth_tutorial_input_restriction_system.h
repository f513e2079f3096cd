#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane {
struct UnitUIPositionComponent;
}

namespace Brevane::Tutorial {

// The fourth scripted battle's input restriction: the circle's segments closed while the player is
// asked for the heal over time (slot 2) or the dispel (slot 4), and the one unit each may go to.
class PriestFourthTutorialInputRestrictionSystem : public TutorialInputRestrictionSystem<PriestFourthTutorial> {
public:
    using Stages = PriestFourthTutorialStages;
    using Controller = PriestFourthTutorialController;

    // The unit that takes the heal over time, and the one to be dispelled, by their frames.
    static constexpr int32_t HOT_X = 0, HOT_Y = 1;
    static constexpr int32_t DISPEL_X = 1, DISPEL_Y = 1;

    PriestFourthTutorialInputRestrictionSystem();

    static void Bind(OstrumEcs::Binder<PriestFourthTutorialInputRestrictionSystem>& b) {
        b.On<&PriestFourthTutorialInputRestrictionSystem::ChangeRestriction>(0);
        b.On<&PriestFourthTutorialInputRestrictionSystem::ForbidSkillOnSpecificTarget>(-5);
        b.On<&PriestFourthTutorialInputRestrictionSystem::ChangeStageBySkillUse>(0);
        b.On<&PriestFourthTutorialInputRestrictionSystem::AllowAll>(0);
        b.On<&PriestFourthTutorialInputRestrictionSystem::ShowNoMana>(-10);
        b.On<&PriestFourthTutorialInputRestrictionSystem::ShowCantTargetDead>(-10);
        b.On<&PriestFourthTutorialInputRestrictionSystem::ShowCooldown>(-10);
        b.On<&PriestFourthTutorialInputRestrictionSystem::ShowCasting>(-10);
        b.On<&PriestFourthTutorialInputRestrictionSystem::ShowForbidding>(-10);
    }

    // Closes the whole circle when one of the player's own skills of the boss's strong-hit record
    // takes effect while the battle waits for that hit.
    void ChangeStageBySkillUse(ApplySkillEvent& e, SelfSkillNode& node);

    // The frame at (x, y): the first unit frame with those coordinates, or none.
    static UnitUIPositionComponent* FrameAt(int32_t x, int32_t y);
    // The unit a lesson asks the player to swipe at: the unit of the frame at (x, y) while it is a
    // living party member, else (it has fallen, its hex is empty) the first living party member that
    // has a frame, so the lesson can still be passed. None: no living party member.
    static OstrumEcs::EntityPtr LessonTarget(int32_t x, int32_t y);
    static bool IsLivingPartyMember(const OstrumEcs::EntityPtr& unit);

    // The stage's target rule on a use of the player's own skill; a cancelled use is not cast,
    // costs nothing and shows nothing. The rule looks at the skill itself, which the frame's rule
    // hook does not hand over, so this battle binds its own.
    void ForbidSkillOnSpecificTarget(UseSkillEvent& e, SelfSkillNode& node);
    // Answers true to cancel the use of `skill` on `target` in the controller's stage.
    static bool Forbids(const Controller& controller, const OstrumEcs::EntityPtr& skill, const OstrumEcs::EntityPtr& target);

    static void FillScript(TutorialBattleScript<PriestFourthTutorial>& script);
};

} // namespace Brevane::Tutorial
