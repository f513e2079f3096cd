#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Seconds added to every buff whose source chain names this entity first among the holders of the
// component. Held by a duration-bonus buff (its amount) and by that buff's owner (the sum).
struct BonusDurationComponent : OstrumEcs::Component<BonusDurationComponent> {
    static constexpr int16_t TYPE_ID = 296;
    float DurationDelta = 0.0f;
};
BOOST_DESCRIBE_STRUCT(BonusDurationComponent, (), (DurationDelta))

} // namespace Brevane
