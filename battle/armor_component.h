#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// A unit's armor: ArmorPercent is the sum of all armor changes (unbounded; the damage step uses at
// most 100, and a negative value increases damage); FixedDamageDecreasing is taken from every
// damage entry after the percentage.
struct ArmorComponent : OstrumEcs::Component<ArmorComponent> {
    static constexpr int16_t TYPE_ID = 26;
    float ArmorPercent = 0.0f;
    float FixedDamageDecreasing = 0.0f;
};
BOOST_DESCRIBE_STRUCT(ArmorComponent, (), (ArmorPercent, FixedDamageDecreasing))

} // namespace Brevane
