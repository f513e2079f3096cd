#pragma once
#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Critical hits of a hero or a skill; a skill's values add to its caster's.
struct CritComponent : OstrumEcs::Component<CritComponent> {
    static constexpr int16_t TYPE_ID = 395;
    float CritChance = 0.0f; // percent; 100 or more always passes
    float CritPower = 0.0f;  // factor applied on a critical hit
};
BOOST_DESCRIBE_STRUCT(CritComponent, (), (CritChance, CritPower))

// Share of dealt damage returned to the dealer as healing (0.25 heals a quarter).
struct VampiricComponent : OstrumEcs::Component<VampiricComponent> {
    static constexpr int16_t TYPE_ID = 446;
    float VampiricFactor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(VampiricComponent, (), (VampiricFactor))

} // namespace Brevane
