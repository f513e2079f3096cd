#pragma once
#include <any>
#include <utility>

#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Asks a condition entity whether its condition holds; the answer is in IsPassed right after the
// send (false when no condition answers). Data travels with the question; no condition reads it.
struct CheckConditionEvent : OstrumEcs::EventOf<CheckConditionEvent> {
    static constexpr int16_t TYPE_ID = 33;
    bool IsPassed = false;
    std::any Data;

    CheckConditionEvent() = default;
    explicit CheckConditionEvent(std::any data) : Data(std::move(data)) {}
};

} // namespace Brevane
