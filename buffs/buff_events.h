#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "buffs/buff_components.h"
#include "ecs/entity.h"
#include "ecs/event.h"
#include "registry/event_ids.h"
#include "items/item_types.h"

namespace Brevane {

// Sent to a new buff entity to apply it to Target's buff group.
struct UseBuffEvent : OstrumEcs::EventOf<UseBuffEvent> {
    static constexpr int16_t TYPE_ID = 23;
    OstrumEcs::EntityPtr Target;
    std::shared_ptr<OstrumEcs::GroupComponent> BuffGroup; // the target's buff group; empty when it has none
    std::optional<Brevane::Slot> Slot;

    UseBuffEvent(OstrumEcs::EntityPtr target, std::shared_ptr<OstrumEcs::GroupComponent> buffGroup,
                 std::optional<Brevane::Slot> slot)
        : Target(std::move(target)), BuffGroup(std::move(buffGroup)), Slot(slot) {}
    // The buff group is read from the target.
    UseBuffEvent(OstrumEcs::EntityPtr target, std::optional<Brevane::Slot> slot)
        : Target(std::move(target)), Slot(slot) {
        if (Target) BuffGroup = Target->GetShared<BuffGroupComponent>();
    }
};

// Ends a buff: its logic reverts the effect; a buff removed with its owner (IsRemoving) does not
// jump to another unit. IsEndedByDuration tells that its duration ran out.
struct EndBuffEvent : OstrumEcs::EventOf<EndBuffEvent> {
    static constexpr int16_t TYPE_ID = 20;
    bool IsEndedByDuration = false;
    bool IsRemoving = false;

    EndBuffEvent() = default;
    EndBuffEvent(bool isEndedByDuration, bool isRemoving)
        : IsEndedByDuration(isEndedByDuration), IsRemoving(isRemoving) {}
};

} // namespace Brevane
