#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The battle-scene object that keeps the buff routines: per buff entity its duration routine and
// its tick routine. The two routine maps come with the buff timers, once routines exist.
struct BuffsTimersControllerComponent : OstrumEcs::SceneComponent<BuffsTimersControllerComponent> {
    static constexpr int16_t TYPE_ID = 56;
};
BOOST_DESCRIBE_STRUCT(BuffsTimersControllerComponent, (), ())

} // namespace Brevane
