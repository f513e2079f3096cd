/*
 * Builds the text form of a damage entry, such as FIRE:10, from a type label and the formatted
 * value.
 */
#include "battle/damage_data.h"

#include "battle/number_utils.h"

namespace Brevane {

const char* DamageTypeName(DamageType type) {
    switch (type) {
    case DamageType::STORM: return "STORM";
    case DamageType::EARTH: return "EARTH";
    case DamageType::FIRE: return "FIRE";
    case DamageType::PURE: return "PURE";
    case DamageType::HEALTH: return "HEALTH";
    }
    // Reached only by a number outside the enumerators.
    return "UNKNOWN";
}

std::string DamageTypeFloatTuple::ToString() const {
    return std::string(DamageTypeName(DamageType)) + ":" + FloatToText(Value);
}

} // namespace Brevane
