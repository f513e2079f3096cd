#pragma once
#include <cstdint>

#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// A release of the pointer that no blocking element caught; sent to the stub entity.
struct TapEvent : OstrumEcs::EventOf<TapEvent> {
    static constexpr int16_t TYPE_ID = 125;
};

// Asks the battle screen for the details of the player's skill in a slot; sent to the stub entity.
struct GetHeroSkillInfoEvent : OstrumEcs::EventOf<GetHeroSkillInfoEvent> {
    static constexpr int16_t TYPE_ID = 117;
    int32_t Slot = 0;
    explicit GetHeroSkillInfoEvent(int32_t slot) : Slot(slot) {}
};

} // namespace Brevane
