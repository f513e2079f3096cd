#pragma once
#include <cstdint>
#include <utility>

#include "ecs/entity.h"
#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// A change of the heal announced for a unit by one source. Nothing in the game announces heals
// yet, so no one sends it and no system takes it.
struct ChangePotentialHealEvent : OstrumEcs::EventOf<ChangePotentialHealEvent> {
    static constexpr int16_t TYPE_ID = 64;
    int32_t Delta = 0;
    OstrumEcs::EntityPtr Source;

    ChangePotentialHealEvent(int32_t delta, OstrumEcs::EntityPtr source) : Delta(delta), Source(std::move(source)) {}
};

// Asks a heal skill how much it would heal. The class heal skills take it without answering:
// nothing in the game asks yet.
struct GetPotentialHealEvent : OstrumEcs::EventOf<GetPotentialHealEvent> {
    static constexpr int16_t TYPE_ID = 65;
    float Result = 0.0f;
};

} // namespace Brevane
