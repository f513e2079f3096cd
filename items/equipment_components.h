#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/group.h"
#include "registry/component_ids.h"
#include "items/item_types.h"

namespace Brevane {

// Equipping: what a thing fits, where it is equipped, and how many slots an owner has.

// The slot type a thing fits, and a fixed slot number used when an equip request names none.
struct EquipableComponent : OstrumEcs::Component<EquipableComponent> {
    static constexpr int16_t TYPE_ID = 179;
    EquipmentSlotType SlotType = EquipmentSlotType::SKILL;
    std::optional<int32_t> SlotNumber;
};
BOOST_DESCRIBE_STRUCT(EquipableComponent, (), (SlotType, SlotNumber))

// Where a thing is equipped, and the group component of the equip request it went in with (the
// owner's own or a child copy; only its group id counts).
struct EquippedComponent : OstrumEcs::Component<EquippedComponent> {
    static constexpr int16_t TYPE_ID = 181;
    Brevane::Slot Slot;
    std::shared_ptr<OstrumEcs::GroupComponent> GroupParent;

    EquippedComponent() = default;
    EquippedComponent(EquipmentSlotType slotType, int32_t slotNumber, std::shared_ptr<OstrumEcs::GroupComponent> group)
        : Slot{slotType, slotNumber}, GroupParent(std::move(group)) {}
    EquippedComponent(Brevane::Slot slot, std::shared_ptr<OstrumEcs::GroupComponent> group)
        : Slot(slot), GroupParent(std::move(group)) {}
};
BOOST_DESCRIBE_STRUCT(EquippedComponent, (), (Slot, GroupParent))

// Slots of each type the owner has; a type missing from the map is unlimited. An equipment item's
// INCRUSTATION entry is its number of gem sockets.
struct PaperDollComponent : OstrumEcs::Component<PaperDollComponent> {
    static constexpr int16_t TYPE_ID = 184;
    std::map<EquipmentSlotType, int32_t> SlotsCount;
};
BOOST_DESCRIBE_STRUCT(PaperDollComponent, (), (SlotsCount))

// Marker of an equipment item (the things saved in a hero's build).
struct EquipmentComponent : OstrumEcs::Component<EquipmentComponent> {
    static constexpr int16_t TYPE_ID = 207;
};
BOOST_DESCRIBE_STRUCT(EquipmentComponent, (), ())

// Marker of a slot item: the player's levelled entity standing for one equipment slot of the heroes.
struct SocketItemComponent : OstrumEcs::Component<SocketItemComponent> {
    static constexpr int16_t TYPE_ID = 176;
};
BOOST_DESCRIBE_STRUCT(SocketItemComponent, (), ())

} // namespace Brevane
