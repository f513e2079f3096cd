#pragma once
#include <cstdint>
#include <string_view>

#include "ecs/entity.h"

namespace Brevane::Tutorial {

class TutorialBattleController;

// The lessons hand the player a new prayer in the middle of a fight: the skill of a record is put
// into a skill slot of the player's battle unit, as if it had been equipped there, so that the skill
// bar and the circle segment of that number find it.
struct TutorialSkillGrant {
    // The player's battle unit (first built node of the battle screen's player), or none.
    static OstrumEcs::EntityPtr PlayerUnit();

    // Grants the skill of `recordPath` into skill slot `slot` of `playerUnit`. Nothing is granted,
    // and the skill already there is answered, when the slot holds a skill: a lesson played again
    // finds its earlier grant, and after the tutorial the hero's own levels have put the same skill
    // there. Answers none, logged, when the unit has no skills group or the record does not load.
    static OstrumEcs::EntityPtr Grant(const OstrumEcs::EntityPtr& playerUnit, std::string_view recordPath,
                                      int32_t slot);

    // Grants as above, to the player's battle unit, for the lesson only: a skill the grant creates is
    // kept on the lesson's controller and taken back when the lesson's battle ends. The hero learns
    // the same prayers by level after the tutorial; a lesson's prayer kept beyond its battle would
    // put them in a level-1 Priest's hands until the game closes, and never after a restart.
    static OstrumEcs::EntityPtr GrantForLesson(TutorialBattleController& lesson, std::string_view recordPath,
                                               int32_t slot);
    // Takes back every skill the lesson granted that is still the player's.
    static void Withdraw(TutorialBattleController& lesson);

    // The skill of the unit's skills group equipped in skill slot `slot`, or none.
    static OstrumEcs::EntityPtr SkillInSlot(const OstrumEcs::EntityPtr& playerUnit, int32_t slot);
};

} // namespace Brevane::Tutorial
