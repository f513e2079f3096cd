#pragma once
#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Kept for the storm dispel buff's event slot; nothing sends or handles it.
struct StormTotemDispelBuffEvent : OstrumEcs::EventOf<StormTotemDispelBuffEvent> {
    static constexpr int16_t TYPE_ID = 22;
};

} // namespace Brevane
