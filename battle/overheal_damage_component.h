#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// On a skill: damage to the boss per point of overheal, before the level scaling.
struct OverhealDamageComponent : OstrumEcs::Component<OverhealDamageComponent> {
    static constexpr int16_t TYPE_ID = 226;
    float DamageFactor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(OverhealDamageComponent, (), (DamageFactor))

} // namespace Brevane
