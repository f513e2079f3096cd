#pragma once
#include <cstdint>
#include <memory>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Unit states. Being active or dead is a state of one unit in one battle, so clones never carry
// those two markers: a unit cloned from a record never starts active or dead.

// The unit takes part in the running battle; on a screen entity, the screen is the one shown.
struct ActiveComponent : OstrumEcs::NoCloneComponent<ActiveComponent> {
    static constexpr int16_t TYPE_ID = 189;
};
BOOST_DESCRIBE_STRUCT(ActiveComponent, (), ())

// The unit is dead.
struct DeadComponent : OstrumEcs::NoCloneComponent<DeadComponent> {
    static constexpr int16_t TYPE_ID = 196;
};
BOOST_DESCRIBE_STRUCT(DeadComponent, (), ())

// The unit can die: it is marked dead when its health reaches 0 while its maximum is above 0.
struct LivingComponent : OstrumEcs::Component<LivingComponent> {
    static constexpr int16_t TYPE_ID = 200;
};
BOOST_DESCRIBE_STRUCT(LivingComponent, (), ())

// A boss kept after its battle, no longer a boss for any system.
struct DeactivatedBossComponent : OstrumEcs::Component<DeactivatedBossComponent> {
    static constexpr int16_t TYPE_ID = 159;
};
BOOST_DESCRIBE_STRUCT(DeactivatedBossComponent, (), ())

} // namespace Brevane
