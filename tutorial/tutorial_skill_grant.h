#pragma once
#include <cstdint>
#include <string_view>

#include "ecs/entity.h"

namespace Brevane::Tutorial {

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

    // The skill of the unit's skills group equipped in skill slot `slot`, or none.
    static OstrumEcs::EntityPtr SkillInSlot(const OstrumEcs::EntityPtr& playerUnit, int32_t slot);
};

} // namespace Brevane::Tutorial
