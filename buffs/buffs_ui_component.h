#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Holds the buff icon display of a frame or panel (BuffsUI, may be unset); clones never carry it.
struct BuffsUIComponent : OstrumEcs::SceneComponent<BuffsUIComponent> {
    static constexpr int16_t TYPE_ID = 474;
};
BOOST_DESCRIBE_STRUCT(BuffsUIComponent, (), ())

} // namespace Brevane
