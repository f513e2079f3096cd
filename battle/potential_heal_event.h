#pragma once
#include <cstdint>

#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Asks a heal skill how much it would heal. The class heal skills take it without answering:
// nothing in the game asks yet.
struct GetPotentialHealEvent : OstrumEcs::EventOf<GetPotentialHealEvent> {
    static constexpr int16_t TYPE_ID = 65;
    float Result = 0.0f;
};

} // namespace Brevane
