#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Marker: while applied the owner's AI rotation and casts stand still.
struct StunBuffComponent : OstrumEcs::Component<StunBuffComponent> {
    static constexpr int16_t TYPE_ID = 108;
};
BOOST_DESCRIBE_STRUCT(StunBuffComponent, (), ())

// Marker: while applied the skill-use gate refuses the owner's skills.
struct SilenceBuffComponent : OstrumEcs::Component<SilenceBuffComponent> {
    static constexpr int16_t TYPE_ID = 104;
};
BOOST_DESCRIBE_STRUCT(SilenceBuffComponent, (), ())

// Added to the owner's AI speed factor while applied.
struct AISpeedBuffComponent : OstrumEcs::Component<AISpeedBuffComponent> {
    static constexpr int16_t TYPE_ID = 75;
    float BonusFactor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(AISpeedBuffComponent, (), (BonusFactor))

} // namespace Brevane
