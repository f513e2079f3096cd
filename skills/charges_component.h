#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// A skill's stock of uses, refilled one at a time by its cooldown. ChargesCount is reset to
// InitialCount when the skill is registered; MaxChargesCount caps both.
struct ChargesCountComponent : OstrumEcs::Component<ChargesCountComponent> {
    static constexpr int16_t TYPE_ID = 312;
    int32_t ChargesCount = 0;
    int32_t MaxChargesCount = 0;
    int32_t InitialCount = 0;
};
BOOST_DESCRIBE_STRUCT(ChargesCountComponent, (), (ChargesCount, MaxChargesCount, InitialCount))

} // namespace Brevane
