#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// A perk buff: Value seconds added to the interval between two mana regeneration ticks (negative
// makes regeneration faster).
struct ManaRegenPerkBuffComponent : OstrumEcs::Component<ManaRegenPerkBuffComponent> {
    static constexpr int16_t TYPE_ID = 261;
    float Value = 0.0f;
};
BOOST_DESCRIBE_STRUCT(ManaRegenPerkBuffComponent, (), (Value))

} // namespace Brevane
