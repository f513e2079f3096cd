#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "battle/damage_data.h"
#include "buffs/buff_components.h"
#include "ecs/entity.h"
#include "ecs/event.h"
#include "registry/event_ids.h"
#include "items/item_types.h"

namespace Brevane {

// The buff joins BuffGroup now (an equipment buff into Slot); the buff kinds apply their effect on it.
struct AddBuffEvent : OstrumEcs::EventOf<AddBuffEvent> {
    static constexpr int16_t TYPE_ID = 15;
    std::shared_ptr<OstrumEcs::GroupComponent> BuffGroup;
    std::optional<Brevane::Slot> Slot;

    AddBuffEvent(std::shared_ptr<OstrumEcs::GroupComponent> buffGroup, std::optional<Brevane::Slot> slot)
        : BuffGroup(std::move(buffGroup)), Slot(slot) {}
};

// Tells a member of the target's buff group that Buff arrives, before the application decides.
struct AffectUseBuffEvent : OstrumEcs::EventOf<AffectUseBuffEvent> {
    static constexpr int16_t TYPE_ID = 16;
    OstrumEcs::EntityPtr Buff;
    OstrumEcs::EntityPtr Owner;

    explicit AffectUseBuffEvent(OstrumEcs::EntityPtr buff) : Buff(std::move(buff)) {}
    AffectUseBuffEvent(OstrumEcs::EntityPtr buff, OstrumEcs::EntityPtr owner)
        : Buff(std::move(buff)), Owner(std::move(owner)) {}
};

// Asks a stacking entity for a change of Delta stacks. The count rule rewrites Delta and
// TotalDelta to the change actually made; later handlers read that.
struct ChangeStackEvent : OstrumEcs::EventOf<ChangeStackEvent> {
    static constexpr int16_t TYPE_ID = 17;
    int32_t Delta = 0;
    int32_t TotalDelta = 0;
    bool IsDispel = false;

    ChangeStackEvent(int32_t delta, bool isDispel) : Delta(delta), TotalDelta(delta), IsDispel(isDispel) {}
};

// The buff's time has run out.
struct DurationEndedEvent : OstrumEcs::EventOf<DurationEndedEvent> {
    static constexpr int16_t TYPE_ID = 19;
};

// Hands damage entries over to a buff that reacts to them.
struct BuffDamageReceivedEvent : OstrumEcs::EventOf<BuffDamageReceivedEvent> {
    static constexpr int16_t TYPE_ID = 21;
    std::vector<DamageTypeFloatTuple> Damages;

    explicit BuffDamageReceivedEvent(std::vector<DamageTypeFloatTuple> damages) : Damages(std::move(damages)) {}
};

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
    // A dispel stripped its last stacks (not its time, a death, a jump or the battle's unload).
    bool IsDispelled = false;

    EndBuffEvent() = default;
    EndBuffEvent(bool isEndedByDuration, bool isRemoving)
        : IsEndedByDuration(isEndedByDuration), IsRemoving(isRemoving) {}
};

} // namespace Brevane
