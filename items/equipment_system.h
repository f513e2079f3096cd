#pragma once
#include <optional>

#include "app/api/item_events.h"
#include "ecs/system.h"
#include "items/item_types.h"
#include "registry/nodes/items.h"

namespace Brevane {

// Gives things to groups and takes them out, merging counted things into the group's stack of the
// same configuration path, and equips and unequips them in their owner's slots.
class EquipmentSystem : public OstrumEcs::EcsSystem {
public:
    using EquipableNode = Nodes::EquipmentSystem_EquipableNode;
    using GiveableNode = Nodes::EquipmentSystem_GiveableNode;

    void Equip(EquipEvent& e, EquipableNode& node);
    void AddThing(GiveEvent& e, GiveableNode& node);
    void TakeThing(TakeEvent& e, GiveableNode& node);
    void Unequip(UnequipEvent& e, EquipableNode& node);

    static void Bind(OstrumEcs::Binder<EquipmentSystem>& b) {
        b.On<&EquipmentSystem::Equip>(0);
        b.On<GiveEvent, GiveableNode, &EquipmentSystem::AddThing>(0);
        b.On<&EquipmentSystem::TakeThing>(0);
        b.On<&EquipmentSystem::Unequip>(0);
    }

    // The slot number an equip request lands on for a thing of the slot type, or none when it
    // cannot be equipped; `replaced` is the member that gives up that slot first, if any.
    static std::optional<int32_t> ChooseSlot(const OstrumEcs::GroupComponent& group, EquipmentSlotType type,
                                             std::optional<int32_t> number, OstrumEcs::EntityPtr& replaced);
};

} // namespace Brevane
