#pragma once
#include <cstdint>
#include <vector>

#include "ecs/entity.h"
#include "presentation/description_components.h"
#include "presentation/description_events.h"

namespace Brevane {

// The LEVEL_UP answer of a levelled buff, shown when a slot is about to be upgraded: the value at
// the buff's level and what the next level adds, both already written as signed text (whole
// numbers as "+20" and "-5", fractions as "+0.5" and "-.5").
class LevelUpDescription {
public:
    // Answers a LEVEL_UP request from the buff's LEVEL_UP entry, replacing whatever the result held,
    // and cancels it. Other requests are left to later handlers, as is (logged) a buff asked
    // without a LEVEL_UP entry.
    static void Answer(GetDescriptionEvent& e, const OstrumEcs::Entity& buff,
                       const std::vector<int32_t>& values, int32_t level);
    static void Answer(GetDescriptionEvent& e, const OstrumEcs::Entity& buff,
                       const std::vector<float>& values, int32_t level);
};

} // namespace Brevane
