#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "battle/damage_data.h"
#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The configured damage or heal of a skill whose amount is plain data. A clone holds its own copy
// of the record; a hit is always built on a further copy, never on this one.
struct DamageDataComponent : OstrumEcs::Component<DamageDataComponent> {
    static constexpr int16_t TYPE_ID = 317;
    Brevane::DamageData DamageData;
};
BOOST_DESCRIBE_STRUCT(DamageDataComponent, (), (DamageData))

} // namespace Brevane
