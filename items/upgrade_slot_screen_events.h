#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "ecs/event.h"
#include "items/item_types.h"
#include "registry/event_ids.h"

namespace Brevane {

// Sent to the stub entity when the player taps one of the shown hero's equipment slots: opens the
// slot upgrade panel for that slot.
struct ShowUpgradeSlotScreenEvent : OstrumEcs::EventOf<ShowUpgradeSlotScreenEvent> {
    static constexpr int16_t TYPE_ID = 127;
    Brevane::Slot Slot;
    // The configuration path of the hero the equipment screen shows.
    std::string SelectedHero;

    ShowUpgradeSlotScreenEvent() = default;
    ShowUpgradeSlotScreenEvent(Brevane::Slot slot, std::string selectedHero)
        : Slot(slot), SelectedHero(std::move(selectedHero)) {}
};

// Sent to the stub entity as the slot upgrade panel closes, before the equipment screen returns.
struct UpgradeSlotScreenHidedEvent : OstrumEcs::EventOf<UpgradeSlotScreenHidedEvent> {
    static constexpr int16_t TYPE_ID = 128;
};

} // namespace Brevane
