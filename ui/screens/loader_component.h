#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Binds the start-up loader's view to an entity. The view itself is a scene object and joins the
// component with the loader screen.
struct LoaderComponent : OstrumEcs::SceneComponent<LoaderComponent> {
    static constexpr int16_t TYPE_ID = 188;
};
BOOST_DESCRIBE_STRUCT(LoaderComponent, (), ())

} // namespace Brevane
