#pragma once
#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Sent to a loot container to open it: its pack is rolled into pending rewards and one container
// is used up.
struct OpenContainerEvent : OstrumEcs::EventOf<OpenContainerEvent> {
    static constexpr int16_t TYPE_ID = 32;
};

// Sent to the stub entity once every pending reward has been settled (taken apart on the
// disintegration screen, or handed over after a lost battle or at a run's total reward).
struct RewardGivenToPlayerEvent : OstrumEcs::EventOf<RewardGivenToPlayerEvent> {
    static constexpr int16_t TYPE_ID = 66;
};

// Sent to the stub entity once the reward entities of a battle answer exist (also when there are
// none), so the win screens show them before the items are saved.
struct RewardsCreatedEvent : OstrumEcs::EventOf<RewardsCreatedEvent> {
    static constexpr int16_t TYPE_ID = 67;
};

} // namespace Brevane
