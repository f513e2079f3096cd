#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The tick settings of a buff that acts periodically (generic tick buffs, the class heals over
// time and the totem auras). SkillsPath is never written after loading, so a clone copying it
// behaves exactly like one sharing it.
struct BuffTicksComponent : OstrumEcs::Component<BuffTicksComponent> {
    static constexpr int16_t TYPE_ID = 49;
    bool IsInstantFirstTick = false;
    float TicksPeriod = 0.0f; // seconds of game time between ticks
    int32_t TicksCount = 0;
    std::vector<std::string> SkillsPath; // tick skills, used in list order on every tick
};
BOOST_DESCRIBE_STRUCT(BuffTicksComponent, (), (IsInstantFirstTick, TicksPeriod, TicksCount, SkillsPath))

// Marker selecting the generic tick buff logic.
struct SimpleTickBuffComponent : OstrumEcs::Component<SimpleTickBuffComponent> {
    static constexpr int16_t TYPE_ID = 105;
};
BOOST_DESCRIBE_STRUCT(SimpleTickBuffComponent, (), ())

} // namespace Brevane
