#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// How things are given, counted and where an awarded thing goes.

// Amount of a stackable thing; giving one of the same record to a group adds to this count.
struct CountComponent : OstrumEcs::Component<CountComponent> {
    static constexpr int16_t TYPE_ID = 206;
    int64_t Count = 0;
};
BOOST_DESCRIBE_STRUCT(CountComponent, (), (Count))

// The thing can be given and taken.
struct GiveableComponent : OstrumEcs::Component<GiveableComponent> {
    static constexpr int16_t TYPE_ID = 209;
};
BOOST_DESCRIBE_STRUCT(GiveableComponent, (), ())

// An awarded thing of this kind goes to the selected hero's unit group.
struct UnitItemComponent : OstrumEcs::Component<UnitItemComponent> {
    static constexpr int16_t TYPE_ID = 186;
};
BOOST_DESCRIBE_STRUCT(UnitItemComponent, (), ())

// An awarded thing of this kind goes to the user's group.
struct UserItemComponent : OstrumEcs::Component<UserItemComponent> {
    static constexpr int16_t TYPE_ID = 187;
};
BOOST_DESCRIBE_STRUCT(UserItemComponent, (), ())

} // namespace Brevane
