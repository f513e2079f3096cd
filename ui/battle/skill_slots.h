#pragma once
#include <cstdint>

#include <boost/container/small_vector.hpp>

#include "ecs/entity.h"

namespace Brevane {

class SkillUI;
struct SkillsGroupComponent;

// How the player's skills meet the skill bar: a skill's equipped slot number is the circle segment
// that casts it and the segment of its buttons.
struct SkillSlots {
    // The player's own unit in battle (first built node), or none.
    static OstrumEcs::EntityPtr PlayerUnit();
    // The first entity of the unit's skills group equipped in the slot (any slot type), or none.
    static OstrumEcs::EntityPtr GetSkill(int32_t segment, const OstrumEcs::EntityPtr& unit);
    static OstrumEcs::EntityPtr GetSkill(int32_t segment, const SkillsGroupComponent* skills);
    // Whether the skills group holds the player's active unit.
    static bool GroupHoldsPlayerUnit(const SkillsGroupComponent* skills);
    // The buttons attached to a skill: members of its user-interface group holding a button. A skill
    // has a few (the bar's, the circle's): they are listed without a heap allocation.
    using Buttons = boost::container::small_vector<SkillUI*, 4>;
    static Buttons AttachedButtons(const OstrumEcs::Entity& skill);
};

} // namespace Brevane
