#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "ecs/entity.h"
#include "ecs/event.h"
#include "ecs/group.h"
#include "registry/event_ids.h"

namespace Brevane {

// Sent to an item entity: adds it to the group (a counted item merges into the group's entity of
// the same configuration path). The items subsystem handles it.
struct GiveEvent : OstrumEcs::EventOf<GiveEvent> {
    static constexpr int16_t TYPE_ID = 48;
    GiveEvent() = default;
    GiveEvent(std::shared_ptr<OstrumEcs::GroupComponent> group, OstrumEcs::EntityPtr groupEntity)
        : Group(std::move(group)), GroupEntity(std::move(groupEntity)) {}
    std::shared_ptr<OstrumEcs::GroupComponent> Group;
    OstrumEcs::EntityPtr GroupEntity;
};

// Sent to an item of a group: equips it in the slot number, or in its configured slot, or in a
// free slot of its type on the owner's paper doll. The items subsystem handles it.
struct EquipEvent : OstrumEcs::EventOf<EquipEvent> {
    static constexpr int16_t TYPE_ID = 46;
    EquipEvent() = default;
    EquipEvent(std::shared_ptr<OstrumEcs::GroupComponent> group, std::optional<int32_t> slotNumber)
        : GroupComponent(std::move(group)), SlotNumber(slotNumber) {}
    std::shared_ptr<OstrumEcs::GroupComponent> GroupComponent;
    std::optional<int32_t> SlotNumber;
    bool IsSuccessful = false;
};

// Sent to an awarded thing (a pending reward item): puts it where things of its kind belong, the
// user's group or the selected hero's unit group. The items subsystem handles it.
struct AutoGiveEvent : OstrumEcs::EventOf<AutoGiveEvent> {
    static constexpr int16_t TYPE_ID = 45;
};

// Sent to an entity to take it out of the group. The items subsystem handles it.
struct TakeEvent : OstrumEcs::EventOf<TakeEvent> {
    static constexpr int16_t TYPE_ID = 49;
    TakeEvent() = default;
    explicit TakeEvent(std::shared_ptr<OstrumEcs::GroupComponent> group) : Group(std::move(group)) {}
    std::shared_ptr<OstrumEcs::GroupComponent> Group;
};

// Sent to an equipped entity to free the slot it is equipped in. The items subsystem handles it.
struct UnequipEvent : OstrumEcs::EventOf<UnequipEvent> {
    static constexpr int16_t TYPE_ID = 50;
};

} // namespace Brevane
