#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Multiplier of the hero's power for this skill or buff; negative for a heal.
struct SpellPowerFactorComponent : OstrumEcs::Component<SpellPowerFactorComponent> {
    static constexpr int16_t TYPE_ID = 329;
    float SpellPowerFactor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(SpellPowerFactorComponent, (), (SpellPowerFactor))

} // namespace Brevane
