#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The unit is driven by the AI rotation scheduler.
struct AIComponent : OstrumEcs::Component<AIComponent> {
    static constexpr int16_t TYPE_ID = 404;
};
BOOST_DESCRIBE_STRUCT(AIComponent, (), ())

// Multiplies the time step of the unit's rotation; a unit without it runs at factor 1.
struct AISpeedComponent : OstrumEcs::Component<AISpeedComponent> {
    static constexpr int16_t TYPE_ID = 406;
    float SpeedFactor = 0.0f; // a bare component starts at 0; records and AI speed buffs set it
};
BOOST_DESCRIBE_STRUCT(AISpeedComponent, (), (SpeedFactor))

// The unit's threat value, set from its record; the aggro filter keeps the highest.
struct AggroComponent : OstrumEcs::Component<AggroComponent> {
    static constexpr int16_t TYPE_ID = 407;
    int32_t Aggro = 0;
};
BOOST_DESCRIBE_STRUCT(AggroComponent, (), (Aggro))

} // namespace Brevane
