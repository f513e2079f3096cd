#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/engine/entity_routine_map.h"
#include "registry/component_ids.h"

namespace Brevane {

// The battle-scene object that keeps the buff routines: per buff entity its duration routine and
// its tick routine, both on Host (see Pellwick::EntityRoutineMap). The unload stops and clears both.
struct BuffsTimersControllerComponent : OstrumEcs::SceneComponent<BuffsTimersControllerComponent> {
    static constexpr int16_t TYPE_ID = 56;
    Pellwick::EntityRoutineMap::Host Host;
    Pellwick::EntityRoutineMap DurationTimers;
    Pellwick::EntityRoutineMap TickTimers;
};
BOOST_DESCRIBE_STRUCT(BuffsTimersControllerComponent, (), ())

} // namespace Brevane
