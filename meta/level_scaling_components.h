#pragma once
#include <cstdint>
#include <map>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// A unit's own level progressions, used instead of the campaign scaling defaults: level step k
// (1, 2, 3 ...) to its multiplier; a step without an entry repeats the one before it.

struct BossDamageProgressionComponent : OstrumEcs::Component<BossDamageProgressionComponent> {
    static constexpr int16_t TYPE_ID = 144;
    std::map<int32_t, float> Progression;
};
BOOST_DESCRIBE_STRUCT(BossDamageProgressionComponent, (), (Progression))

struct BossHealthProgressionComponent : OstrumEcs::Component<BossHealthProgressionComponent> {
    static constexpr int16_t TYPE_ID = 145;
    std::map<int32_t, float> Progression;
};
BOOST_DESCRIBE_STRUCT(BossHealthProgressionComponent, (), (Progression))

} // namespace Brevane
