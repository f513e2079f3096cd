#pragma once
#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Sent to the stub entity once the disintegration has settled every pending reward.
struct RewardGivenToPlayerEvent : OstrumEcs::EventOf<RewardGivenToPlayerEvent> {
    static constexpr int16_t TYPE_ID = 66;
};

} // namespace Brevane
