#pragma once
#include <cstdint>

#include <boost/describe.hpp>

namespace Brevane {

// Why a skill use, a buff or an area target is refused. NOTHING_TO_DISPEL and NOT_ENOUGH_PLACE are
// reported by no check; NONE is a refusal that names no reason.
enum class TargetRestrictionTypes : int32_t {
    NOT_ENOUGH_MANA = 0,
    CANT_CAST_ON_DEAD = 1,
    CANT_CAST_WHILE_CAST = 2,
    NOTHING_TO_DISPEL = 3,
    SKILL_ON_CD = 4,
    CANT_CAST_DEAD = 5,
    SILENCE = 6,
    USELESS = 7,
    CANT_CAST_ON_EMPTY = 8,
    NOT_ENOUGH_PLACE = 9,
    CANT_CAST_ON_UNIT = 10,
    NONE = 11,
};
BOOST_DESCRIBE_ENUM(TargetRestrictionTypes, NOT_ENOUGH_MANA, CANT_CAST_ON_DEAD, CANT_CAST_WHILE_CAST,
                    NOTHING_TO_DISPEL, SKILL_ON_CD, CANT_CAST_DEAD, SILENCE, USELESS, CANT_CAST_ON_EMPTY,
                    NOT_ENOUGH_PLACE, CANT_CAST_ON_UNIT, NONE)

} // namespace Brevane
