#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The skill a party member uses at once when its hex is tapped; the skill picks its own target.
struct TapSkillComponent : OstrumEcs::Component<TapSkillComponent> {
    static constexpr int16_t TYPE_ID = 331;
};
BOOST_DESCRIBE_STRUCT(TapSkillComponent, (), ())

} // namespace Brevane
