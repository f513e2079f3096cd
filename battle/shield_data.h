#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// On a shield buff: the shield points the buff grants.
struct ShieldDataComponent : OstrumEcs::Component<ShieldDataComponent> {
    static constexpr int16_t TYPE_ID = 67;
    float ShieldSize = 0.0f;
};
BOOST_DESCRIBE_STRUCT(ShieldDataComponent, (), (ShieldSize))

} // namespace Brevane
