#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Sent to the stub entity when the player chose one of the offered perks: the chosen perk is
// given to the selected hero and equipped, the others go, and the next screen opens.
struct PerkSelectedEvent : OstrumEcs::EventOf<PerkSelectedEvent> {
    static constexpr int16_t TYPE_ID = 112;
    std::string PerkConfigPath;

    PerkSelectedEvent() = default;
    explicit PerkSelectedEvent(std::string perkConfigPath) : PerkConfigPath(std::move(perkConfigPath)) {}
};

} // namespace Brevane
