#pragma once
#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/group.h"
#include "registry/component_ids.h"

namespace Brevane {

// Marks the user entity, the player as a whole.
struct UserComponent : OstrumEcs::Component<UserComponent> {
    static constexpr int16_t TYPE_ID = 444;
};
BOOST_DESCRIBE_STRUCT(UserComponent, (), ())

// The user's group: currencies, items, gems, experience items, heroes and slot items join it.
struct UserGroupComponent : OstrumEcs::GroupComponentOf<UserGroupComponent> {
    static constexpr int16_t TYPE_ID = 445;
    using GroupComponentOf::GroupComponentOf;
};
BOOST_DESCRIBE_STRUCT(UserGroupComponent, (), ())

} // namespace Brevane
