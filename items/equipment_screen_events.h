#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "ecs/event.h"
#include "items/item_types.h"
#include "items/upgrade_slot_screen_events.h"
#include "registry/event_ids.h"

namespace Brevane {

// Sent to the stub entity by the hero screen's arrows: shows the next hero of the market order, or
// the previous one; past either end it continues at the other.
struct EquipmentScreenChangeHeroEvent : OstrumEcs::EventOf<EquipmentScreenChangeHeroEvent> {
    static constexpr int16_t TYPE_ID = 120;
    bool IsForward = true;

    EquipmentScreenChangeHeroEvent() = default;
    explicit EquipmentScreenChangeHeroEvent(bool isForward) : IsForward(isForward) {}
};

// Asks for one equipment slot to be opened. Nothing sends or handles it.
struct OpenEquipmentSlotEvent : OstrumEcs::EventOf<OpenEquipmentSlotEvent> {
    static constexpr int16_t TYPE_ID = 122;
    Brevane::Slot Slot;

    OpenEquipmentSlotEvent() = default;
    explicit OpenEquipmentSlotEvent(Brevane::Slot slot) : Slot(slot) {}
};

} // namespace Brevane
