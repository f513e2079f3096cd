#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The one session entity, "Session", made at start-up.
struct SessionComponent : OstrumEcs::Component<SessionComponent> {
    static constexpr int16_t TYPE_ID = 293;
};
BOOST_DESCRIBE_STRUCT(SessionComponent, (), ())

// Added to the session entity when start-up loading has ended; saving waits for it.
struct LoadedSessionComponent : OstrumEcs::Component<LoadedSessionComponent> {
    static constexpr int16_t TYPE_ID = 292;
};
BOOST_DESCRIBE_STRUCT(LoadedSessionComponent, (), ())

} // namespace Brevane
