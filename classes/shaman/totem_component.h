#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// A totem unit summoned onto a hex by a Shaman skill. A battle with only totems left on the
// party's side is lost; targeting, buff timers and several skills treat totems apart.
struct TotemComponent : OstrumEcs::Component<TotemComponent> {
    static constexpr int16_t TYPE_ID = 390;
};
BOOST_DESCRIBE_STRUCT(TotemComponent, (), ())

} // namespace Brevane
