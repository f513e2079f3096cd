#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// A buff that changes its owner's mana: maximum, starting value, regeneration amount and the
// interval between regeneration ticks.
struct ManaBuffComponent : OstrumEcs::Component<ManaBuffComponent> {
    static constexpr int16_t TYPE_ID = 273;
    float MaxManaDelta = 0.0f;
    float DefaultManaDelta = 0.0f;
    float RegenDelta = 0.0f;
    float RegenTickRateDelta = 0.0f;

    ManaBuffComponent() = default;
    ManaBuffComponent(float maxManaDelta, float defaultManaDelta, float regenDelta, float regenTickRateDelta)
        : MaxManaDelta(maxManaDelta), DefaultManaDelta(defaultManaDelta), RegenDelta(regenDelta),
          RegenTickRateDelta(regenTickRateDelta) {}
};
BOOST_DESCRIBE_STRUCT(ManaBuffComponent, (), (MaxManaDelta, DefaultManaDelta, RegenDelta, RegenTickRateDelta))

} // namespace Brevane
