#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// A unit (boss or summon) that the campaign scales by level in battle.
struct ScalableByLevelComponent : OstrumEcs::Component<ScalableByLevelComponent> {
    static constexpr int16_t TYPE_ID = 291;
};
BOOST_DESCRIBE_STRUCT(ScalableByLevelComponent, (), ())

} // namespace Brevane
