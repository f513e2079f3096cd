#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/group.h"
#include "registry/component_ids.h"

namespace Brevane {

// Owner groups of things. A new component owns a new group; a clone made from a record owns a new,
// empty group of its own.

// An equipment item's or a perk's own group (what is socketed into it).
struct ItemGroupComponent : OstrumEcs::GroupComponentOf<ItemGroupComponent> {
    static constexpr int16_t TYPE_ID = 182;
    using GroupComponentOf::GroupComponentOf;
};
BOOST_DESCRIBE_STRUCT(ItemGroupComponent, (), ())

// A unit's carried things (unit items, a hero's equipment build); the user entity owns one too.
struct UnitGroupComponent : OstrumEcs::GroupComponentOf<UnitGroupComponent> {
    static constexpr int16_t TYPE_ID = 195;
    using GroupComponentOf::GroupComponentOf;
};
BOOST_DESCRIBE_STRUCT(UnitGroupComponent, (), ())

} // namespace Brevane
