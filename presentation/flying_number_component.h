#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The key under which the health changes caused by this skill, buff or unit are summed into one
// flying number per place and frame; several sources may share a key.
struct FlyingNumberComponent : OstrumEcs::Component<FlyingNumberComponent> {
    static constexpr int16_t TYPE_ID = 332;
    int32_t FlyingId = 0;
};
BOOST_DESCRIBE_STRUCT(FlyingNumberComponent, (), (FlyingId))

} // namespace Brevane
