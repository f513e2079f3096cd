#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The player's own entities: the user, the heroes and things given to the user, and the skills of
// the player's unit. On the battlefield only the player's hero holds it.
struct SelfComponent : OstrumEcs::Component<SelfComponent> {
    static constexpr int16_t TYPE_ID = 284;
};
BOOST_DESCRIBE_STRUCT(SelfComponent, (), ())

} // namespace Brevane
