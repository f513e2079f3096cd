#pragma once
#include <cstdint>

#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// The boss's main-target mark moved from one unit to the receiver.
struct ChangeMainTargetEvent : OstrumEcs::EventOf<ChangeMainTargetEvent> {
    static constexpr int16_t TYPE_ID = 105;
};

// The receiver was marked while no unit held the mark.
struct CreateMainTargetEvent : OstrumEcs::EventOf<CreateMainTargetEvent> {
    static constexpr int16_t TYPE_ID = 106;
};

// The mark was cleared; sent to the stub entity.
struct RemoveMainTargetEvent : OstrumEcs::EventOf<RemoveMainTargetEvent> {
    static constexpr int16_t TYPE_ID = 107;
};

} // namespace Brevane
