#pragma once
#include <optional>

#include "items/item_events.h"
#include "ecs/system.h"
#include "items/item_events.h"
#include "items/item_types.h"
#include "registry/nodes/items.h"

namespace Brevane {

// Gives things to groups and takes them out, merging counted things into the group's stack of the
// same configuration path, hands an awarded thing to the owner its kind belongs to (the user, the
// selected hero), and equips and unequips things in their owner's slots.
class EquipmentSystem : public OstrumEcs::EcsSystem {
public:
    using EquipableNode = Nodes::EquipmentSystem_EquipableNode;
    using GiveableNode = Nodes::EquipmentSystem_GiveableNode;
    using UserThingNode = Nodes::EquipmentSystem_UserThingNode;
    // A user item held in the user's group (the progress loader matches saved items against it).
    using UserGaveItemNode = Nodes::EquipmentSystem_UserGaveItemNode;
    using UnitThingNode = Nodes::EquipmentSystem_UnitThingNode;
    // An equipment item carried in a unit's group (a hero's build).
    using UnitEquipmentNode = Nodes::EquipmentSystem_UnitEquipmentNode;

    // Awarded to the user: given to the user's group. Runs before the hero's handler, so a counted
    // thing that merges into the user's stack is gone before the hero would get it.
    void AddThing(AutoGiveEvent& e, UserThingNode& node);
    // Awarded to the selected hero: given to its unit group.
    void AddThing(AutoGiveEvent& e, UnitThingNode& node);
    void Equip(EquipEvent& e, EquipableNode& node);
    void GetAutoEquipmentGroup(GetAutoEquipmentGroupEvent& e, UserThingNode& node);
    void GetAutoEquipmentGroup(GetAutoEquipmentGroupEvent& e, UnitThingNode& node);
    void AddThing(GiveEvent& e, GiveableNode& node);
    void TakeThing(TakeEvent& e, GiveableNode& node);
    void Unequip(UnequipEvent& e, EquipableNode& node);

    static void Bind(OstrumEcs::Binder<EquipmentSystem>& b) {
        using S = EquipmentSystem;
        b.On<AutoGiveEvent, UserThingNode, &S::AddThing>(0);
        b.On<AutoGiveEvent, UnitThingNode, &S::AddThing>(0);
        b.On<&S::Equip>(0);
        b.On<GetAutoEquipmentGroupEvent, UserThingNode, &S::GetAutoEquipmentGroup>(0);
        b.On<GetAutoEquipmentGroupEvent, UnitThingNode, &S::GetAutoEquipmentGroup>(0);
        b.On<GiveEvent, GiveableNode, &S::AddThing>(0);
        b.On<&S::TakeThing>(0);
        b.On<&S::Unequip>(0);
    }

    // The slot number an equip request lands on for a thing of the slot type, or none when it
    // cannot be equipped; `replaced` is the member that gives up that slot first, if any.
    static std::optional<int32_t> ChooseSlot(const OstrumEcs::GroupComponent& group, EquipmentSlotType type,
                                             std::optional<int32_t> number, OstrumEcs::EntityPtr& replaced);
};

} // namespace Brevane
