#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The battle's berserk counter on the battlefield entity: overheal anywhere in the battle buys the
// boss one berserker stack per OverhealToStack.
struct BerserkCountComponent : OstrumEcs::Component<BerserkCountComponent> {
    static constexpr int16_t TYPE_ID = 37;
    float OverhealToStack = 0.0f;
    float CurrentOverheal = 0.0f; // counted towards the next stack
    int32_t Stacks = 0;           // stacks given so far

    BerserkCountComponent() = default;
    BerserkCountComponent(float overhealToStack, float currentOverheal, int32_t stacks)
        : OverhealToStack(overhealToStack), CurrentOverheal(currentOverheal), Stacks(stacks) {}
};
BOOST_DESCRIBE_STRUCT(BerserkCountComponent, (), (OverhealToStack, CurrentOverheal, Stacks))

} // namespace Brevane
