#pragma once
#include <cstdint>

#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Sent to an owned item to grade it up: one level more, or at the last level of its grade the item
// record of the next grade in its place.
struct UpgradeItemEvent : OstrumEcs::EventOf<UpgradeItemEvent> {
    static constexpr int16_t TYPE_ID = 59;
};

} // namespace Brevane
