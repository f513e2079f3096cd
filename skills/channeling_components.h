#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/engine/entity_routine_map.h"
#include "registry/component_ids.h"

namespace Brevane {

// One tick of a channel: the wait before it (from the previous tick, or from the start) and the
// skill it applies.
struct ChannelingTickData {
    float Delay = 0.0f;
    std::string TickSkillPath;
};
BOOST_DESCRIBE_STRUCT(ChannelingTickData, (), (Delay, TickSkillPath))

// A channelled skill: its ticks in order. The two interrupt paths are carried with the record only.
struct ChannelingSkillComponent : OstrumEcs::Component<ChannelingSkillComponent> {
    static constexpr int16_t TYPE_ID = 341;
    std::vector<ChannelingTickData> Ticks;
    std::string InterruptSkillOnTarget;
    std::string InterruptSkillOnCaster;
};
BOOST_DESCRIBE_STRUCT(ChannelingSkillComponent, (), (Ticks, InterruptSkillOnTarget, InterruptSkillOnCaster))

// Registered like every component; no record carries it and nothing reads it.
struct ChannelingComponent : OstrumEcs::Component<ChannelingComponent> {
    static constexpr int16_t TYPE_ID = 310;
    float Duration = 0.0f;
    int32_t TicksCount = 0;
};
BOOST_DESCRIBE_STRUCT(ChannelingComponent, (), (Duration, TicksCount))

// The battle scene's channel controller, which runs at most one channel routine per caster.
// The channel ticks run on the main-thread dispatcher, which Host names (see
// Pellwick::EntityRoutineMap); the unload stops and clears them, since running ticks would hit
// reset units or the next battle's.
struct ChannelingControllerComponent : OstrumEcs::SceneComponent<ChannelingControllerComponent> {
    static constexpr int16_t TYPE_ID = 311;
    Pellwick::EntityRoutineMap::Host Host;
    Pellwick::EntityRoutineMap ChannelingProcesses;
};
BOOST_DESCRIBE_STRUCT(ChannelingControllerComponent, (), ())

} // namespace Brevane
