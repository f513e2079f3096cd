#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "ecs/entity.h"
#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Sent to a unit to play an effect on every frame of its user-interface group that shows effects.
// Each frame asks the effect storage for VfxName, "-" and its own size suffix. A continuous effect
// plays until a RemoveVfxEvent with the same name and source stops it, so it is filed under Source.
struct AddVfxEvent : OstrumEcs::EventOf<AddVfxEvent> {
    static constexpr int16_t TYPE_ID = 129;
    std::string VfxName;
    OstrumEcs::EntityPtr Source;
    bool IsScalable = false;
    bool IsContinious = false;

    AddVfxEvent(std::string vfxName, OstrumEcs::EntityPtr source, bool isScalable, bool isContinious)
        : VfxName(std::move(vfxName)), Source(std::move(source)), IsScalable(isScalable),
          IsContinious(isContinious) {}
};

// Stops the continuous effect filed under Source with this name on every effect frame of the unit.
struct RemoveVfxEvent : OstrumEcs::EventOf<RemoveVfxEvent> {
    static constexpr int16_t TYPE_ID = 108;
    std::string VfxName;
    OstrumEcs::EntityPtr Source;

    RemoveVfxEvent(std::string vfxName, OstrumEcs::EntityPtr source)
        : VfxName(std::move(vfxName)), Source(std::move(source)) {}
};

} // namespace Brevane
