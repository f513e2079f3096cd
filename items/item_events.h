#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "ecs/entity.h"
#include "ecs/event.h"
#include "ecs/group.h"
#include "registry/event_ids.h"

namespace Brevane {

// The road of every owned thing: given into a group, taken out of it, equipped and unequipped in
// its owner's slots, awarded to where its kind belongs, and counted. EquipmentSystem and
// CountSystem handle them.

// Sent to an awarded thing (a pending reward item, a calendar reward): puts it where things of its
// kind belong, the user's group or the selected hero's unit group.
struct AutoGiveEvent : OstrumEcs::EventOf<AutoGiveEvent> {
    static constexpr int16_t TYPE_ID = 45;
};

// Sent to an item of a group: equips it in the slot number, or in its configured slot, or in a
// free slot of its type on the owner's paper doll. IsSuccessful tells the sender it took a slot.
struct EquipEvent : OstrumEcs::EventOf<EquipEvent> {
    static constexpr int16_t TYPE_ID = 46;
    EquipEvent() = default;
    explicit EquipEvent(std::shared_ptr<OstrumEcs::GroupComponent> group) : GroupComponent(std::move(group)) {}
    EquipEvent(std::shared_ptr<OstrumEcs::GroupComponent> group, std::optional<int32_t> slotNumber)
        : GroupComponent(std::move(group)), SlotNumber(slotNumber) {}
    std::shared_ptr<OstrumEcs::GroupComponent> GroupComponent;
    std::optional<int32_t> SlotNumber;
    bool IsSuccessful = false;
};

// Asked of a thing: the owner and group an AutoGiveEvent would give it to. A thing of neither kind
// gets no answer; for a thing of both kinds the hero's answer stands.
struct GetAutoEquipmentGroupEvent : OstrumEcs::EventOf<GetAutoEquipmentGroupEvent> {
    static constexpr int16_t TYPE_ID = 47;
    OstrumEcs::EntityPtr EntityResult;
    std::shared_ptr<OstrumEcs::GroupComponent> GroupResult;
};

// Sent to a thing: adds it to the group (a counted thing merges into the group's member of the
// same configuration path).
struct GiveEvent : OstrumEcs::EventOf<GiveEvent> {
    static constexpr int16_t TYPE_ID = 48;
    GiveEvent() = default;
    GiveEvent(std::shared_ptr<OstrumEcs::GroupComponent> group, OstrumEcs::EntityPtr groupEntity)
        : Group(std::move(group)), GroupEntity(std::move(groupEntity)) {}
    std::shared_ptr<OstrumEcs::GroupComponent> Group;
    OstrumEcs::EntityPtr GroupEntity;
};

// Sent to a thing to take it, or its amount, out of the group.
struct TakeEvent : OstrumEcs::EventOf<TakeEvent> {
    static constexpr int16_t TYPE_ID = 49;
    TakeEvent() = default;
    explicit TakeEvent(std::shared_ptr<OstrumEcs::GroupComponent> group) : Group(std::move(group)) {}
    std::shared_ptr<OstrumEcs::GroupComponent> Group;
};

// Sent to an equipped thing to free the slot it is equipped in.
struct UnequipEvent : OstrumEcs::EventOf<UnequipEvent> {
    static constexpr int16_t TYPE_ID = 50;
};

// Changes a counted thing's count by Delta, without bounds. The only way a count changes.
struct ChangeCountEvent : OstrumEcs::EventOf<ChangeCountEvent> {
    static constexpr int16_t TYPE_ID = 55;
    int64_t Delta = 0;

    ChangeCountEvent() = default;
    explicit ChangeCountEvent(int64_t delta) : Delta(delta) {}
};

} // namespace Brevane
