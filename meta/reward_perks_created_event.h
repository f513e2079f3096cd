#pragma once
#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Sent to the stub entity once the offered perk entities of an offer exist, so the offer is stored.
struct RewardPerksCreatedEvent : OstrumEcs::EventOf<RewardPerksCreatedEvent> {
    static constexpr int16_t TYPE_ID = 131;
};

} // namespace Brevane
