#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// On the unit of a hex reserved for a summon being cast: player skills cannot target it.
struct BlockHexComponent : OstrumEcs::Component<BlockHexComponent> {
    static constexpr int16_t TYPE_ID = 360;
};
BOOST_DESCRIBE_STRUCT(BlockHexComponent, (), ())

} // namespace Brevane
