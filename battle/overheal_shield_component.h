#pragma once
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// On a healer: the excess of its heals becomes a shield buff (Buff, a record with shield data) on
// the healed unit, Factor shield points per point of overheal.
struct OverhealShieldComponent : OstrumEcs::Component<OverhealShieldComponent> {
    static constexpr int16_t TYPE_ID = 274;
    float Factor = 0.0f;
    std::string Buff;
};
BOOST_DESCRIBE_STRUCT(OverhealShieldComponent, (), (Factor, Buff))

} // namespace Brevane
