/*
 * Checks the numbers of a vitals change together, before the caller applies any of them.
 */
#include "battle/finite_values.h"

#include <cmath>
#include <string>

#include "battle/number_utils.h"
#include "ecs/entity.h"
#include "platform/log.h"

namespace Brevane {

// Stops at the first bad value, so one error is logged however many there are; an empty list
// passes.
bool FiniteOrIgnored(std::initializer_list<float> values, std::string_view change,
                     const OstrumEcs::Entity& unit) {
    for (float v : values) {
        if (std::isfinite(v)) continue;
        Platform::Log::Error(std::string(change) + " of " + unit.ToString() + " ignored: " + FloatToText(v) +
                             " is not a finite number");
        return false;
    }
    return true;
}

} // namespace Brevane
