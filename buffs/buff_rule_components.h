#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Rules of a buff's life on its owner: the same-buff test, stacking, lengthening and jumping.

// Makes the buff subject to the same-buff test: without Id a buff of the same configuration path
// is the same buff, with Id a buff whose unique Id is equal.
struct UniqueComponent : OstrumEcs::Component<UniqueComponent> {
    static constexpr int16_t TYPE_ID = 71;
    std::optional<int32_t> Id;
};
BOOST_DESCRIBE_STRUCT(UniqueComponent, (), (Id))

// Marker on the buff already present: a same buff arriving later adds its full duration to the
// remaining time instead of replacing it.
struct AddDurationOnSameBuffComponent : OstrumEcs::Component<AddDurationOnSameBuffComponent> {
    static constexpr int16_t TYPE_ID = 44;
};
BOOST_DESCRIBE_STRUCT(AddDurationOnSameBuffComponent, (), ())

// When the timer runs out the stack count changes by StacksCountDelta instead of the buff ending.
struct BuffStacksChangeOnDurationEndComponent : OstrumEcs::Component<BuffStacksChangeOnDurationEndComponent> {
    static constexpr int16_t TYPE_ID = 48;
    int32_t StacksCountDelta = 0;
};
BOOST_DESCRIBE_STRUCT(BuffStacksChangeOnDurationEndComponent, (), (StacksCountDelta))

// A stack change restarts the full duration; with IsOnlyForPositiveChanges a loss of stacks does not.
struct UpdateDurationOnNewStackComponent : OstrumEcs::Component<UpdateDurationOnNewStackComponent> {
    static constexpr int16_t TYPE_ID = 72;
    bool IsOnlyForPositiveChanges = false;
};
BOOST_DESCRIBE_STRUCT(UpdateDurationOnNewStackComponent, (), (IsOnlyForPositiveChanges))

// Marker: the buff ends when its stack count reaches 0.
struct NoStacksEndBuffComponent : OstrumEcs::Component<NoStacksEndBuffComponent> {
    static constexpr int16_t TYPE_ID = 118;
};
BOOST_DESCRIBE_STRUCT(NoStacksEndBuffComponent, (), ())

// When the buff ends it moves to a target chosen by the filter record at JumpTargetFilters;
// a dispelled buff jumps only with CanJumpOnDispel.
struct BuffJumpOnEndComponent : OstrumEcs::Component<BuffJumpOnEndComponent> {
    static constexpr int16_t TYPE_ID = 47;
    bool CanJumpOnDispel = false;
    std::string JumpTargetFilters; // configuration path of a target-filter record
};
BOOST_DESCRIBE_STRUCT(BuffJumpOnEndComponent, (), (CanJumpOnDispel, JumpTargetFilters))

} // namespace Brevane
