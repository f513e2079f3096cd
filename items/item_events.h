#pragma once
#include <cstdint>

#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Changes a counted thing's count by Delta, without bounds. The only way a count changes.
struct ChangeCountEvent : OstrumEcs::EventOf<ChangeCountEvent> {
    static constexpr int16_t TYPE_ID = 55;
    int64_t Delta = 0;

    ChangeCountEvent() = default;
    explicit ChangeCountEvent(int64_t delta) : Delta(delta) {}
};

} // namespace Brevane
