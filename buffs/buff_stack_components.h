#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Stack count of a stacking buff: a buff holding it stacks instead of being replaced.
struct StackComponent : OstrumEcs::Component<StackComponent> {
    static constexpr int16_t TYPE_ID = 194;
    int32_t Count = 0;
    int32_t MaxCount = 0;
};
BOOST_DESCRIBE_STRUCT(StackComponent, (), (Count, MaxCount))

// Stacks one application of this buff adds to the same buff already present (1 without it).
struct StacksCountPerBuffComponent : OstrumEcs::Component<StacksCountPerBuffComponent> {
    static constexpr int16_t TYPE_ID = 139;
    int32_t Count = 0;
};
BOOST_DESCRIBE_STRUCT(StacksCountPerBuffComponent, (), (Count))

// Key by which two entities compare as alike (both must hold it); buff records carry it.
struct ComparableComponent : OstrumEcs::Component<ComparableComponent> {
    static constexpr int16_t TYPE_ID = 174;
    int32_t ComparisonKey = 0;
};
BOOST_DESCRIBE_STRUCT(ComparableComponent, (), (ComparisonKey))

} // namespace Brevane
