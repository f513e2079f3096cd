#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Moves the boss's main-target mark onto the skill's target.
struct ChangeMainTargetSkillComponent : OstrumEcs::Component<ChangeMainTargetSkillComponent> {
    static constexpr int16_t TYPE_ID = 338;
};
BOOST_DESCRIBE_STRUCT(ChangeMainTargetSkillComponent, (), ())

// Clears the boss's main-target mark.
struct RemoveMainTargetSkillComponent : OstrumEcs::Component<RemoveMainTargetSkillComponent> {
    static constexpr int16_t TYPE_ID = 354;
};
BOOST_DESCRIBE_STRUCT(RemoveMainTargetSkillComponent, (), ())

} // namespace Brevane
