#pragma once
#include <cstdint>

#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Sent to the stub entity when the countdown ends: the fight starts.
struct BattleCountedDownEvent : OstrumEcs::EventOf<BattleCountedDownEvent> {
    static constexpr int16_t TYPE_ID = 6;
};

// Mana to add to a unit (negative to spend), clamped to [0, MaxMana].
struct ManaChangeEvent : OstrumEcs::EventOf<ManaChangeEvent> {
    static constexpr int16_t TYPE_ID = 60;
    float Delta = 0.0f;

    explicit ManaChangeEvent(float delta) : Delta(delta) {}
};

} // namespace Brevane
