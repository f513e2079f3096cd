#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Sent to the stub entity once a hero of the roster has been bought and unlocked.
struct HeroUnlockedEvent : OstrumEcs::EventOf<HeroUnlockedEvent> {
    static constexpr int16_t TYPE_ID = 121;
    std::string HeroPath;
    explicit HeroUnlockedEvent(std::string heroPath) : HeroPath(std::move(heroPath)) {}
};

} // namespace Brevane
