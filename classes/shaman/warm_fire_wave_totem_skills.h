#pragma once
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The heat's tick skill; its record also holds a DamageDataComponent that the tick heal ignores.
struct ShamanWarmFireTickSkillComponent : OstrumEcs::Component<ShamanWarmFireTickSkillComponent> {
    static constexpr int16_t TYPE_ID = 391;
};
BOOST_DESCRIBE_STRUCT(ShamanWarmFireTickSkillComponent, (), ())

// Warm fire: the heat buff that the skill applies.
struct ShamanWarmFireSkillComponent : OstrumEcs::Component<ShamanWarmFireSkillComponent> {
    static constexpr int16_t TYPE_ID = 392;
    std::string BuffConfigPath;
};
BOOST_DESCRIBE_STRUCT(ShamanWarmFireSkillComponent, (), (BuffConfigPath))

// Wave totem: the totem unit that the skill summons onto a hex.
struct ShamanWaveTotemSkillComponent : OstrumEcs::Component<ShamanWaveTotemSkillComponent> {
    static constexpr int16_t TYPE_ID = 393;
    std::string TotemConfigPath;
};
BOOST_DESCRIBE_STRUCT(ShamanWaveTotemSkillComponent, (), (TotemConfigPath))

// The wave totem's periodic heal of the hexes around it.
struct ShamanWaveTotemTickSkillComponent : OstrumEcs::Component<ShamanWaveTotemTickSkillComponent> {
    static constexpr int16_t TYPE_ID = 394;
};
BOOST_DESCRIBE_STRUCT(ShamanWaveTotemTickSkillComponent, (), ())

} // namespace Brevane
