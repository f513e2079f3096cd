#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Registered with the boss mechanics; nothing reads it.
struct BossCastMarkerComponent : OstrumEcs::Component<BossCastMarkerComponent> {
    static constexpr int16_t TYPE_ID = 297;
};
BOOST_DESCRIBE_STRUCT(BossCastMarkerComponent, (), ())

} // namespace Brevane
