/*
 * Membership and equipping are both stored as components on the thing itself: a child of the
 * group's component makes it a member, and an EquippedComponent records its slot. An award takes
 * two steps: the AutoGiveEvent handlers look up an owner, then send the thing a GiveEvent, whose
 * handler either merges it into a stack or attaches the membership. Equipping asks ChooseSlot,
 * which decides without changing any entity, and Equip then clears the slot and fills it. The
 * system keeps no state between events.
 */
#include "items/equipment_system.h"

#include <set>

#include "battle/self_component.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "items/equipment_components.h"
#include "items/group_components.h"
#include "items/item_utils.h"
#include "items/ownership_components.h"
#include "items/user_components.h"
#include "meta/hero_selection_system.h"
#include "platform/log.h"

namespace Brevane {

namespace {

// The first member of the group (in member order) of the thing's configuration path.
OstrumEcs::EntityPtr StackOf(const OstrumEcs::GroupComponent& group, const OstrumEcs::Entity& thing) {
    // Without this check, two things that both lack a path would compare equal and be merged.
    if (!thing.ConfigPath) return nullptr;
    for (const OstrumEcs::EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(group))
        if (member->ConfigPath == thing.ConfigPath) return member;
    return nullptr;
}

const Slot* EquippedSlot(const OstrumEcs::Entity& e) {
    const EquippedComponent* equipped = e.Get<EquippedComponent>();
    return equipped ? &equipped->Slot : nullptr;
}

// Both members are set or both are empty, so callers test Entity alone.
struct Owner {
    OstrumEcs::EntityPtr Entity;
    std::shared_ptr<OstrumEcs::GroupComponent> Group;
};

// A user without a UserGroupComponent counts as no user: the group is what a thing joins, so the
// owner is useless without it.
Owner UserOwner(const OstrumEcs::Entity& thing) {
    const OstrumEcs::EntityPtr user = ItemUtils::GetUser();
    std::shared_ptr<UserGroupComponent> group = user ? user->GetShared<UserGroupComponent>() : nullptr;
    if (!group) {
        Platform::Log::Error("No user takes " + thing.ToString() + ": it stays where it is");
        return {};
    }
    return {user, std::move(group)};
}

Owner HeroOwner(const OstrumEcs::Entity& thing) {
    const OstrumEcs::EntityPtr hero = HeroSelectionSystem::SelectedHero();
    std::shared_ptr<UnitGroupComponent> group = hero ? hero->GetShared<UnitGroupComponent>() : nullptr;
    if (!group) {
        Platform::Log::Error("No selected hero takes " + thing.ToString() + ": it stays where it is");
        return {};
    }
    return {hero, std::move(group)};
}

// An empty owner was already logged by the lookup that returned it, so it is passed over silently
// here.
void GiveTo(const OstrumEcs::EntityPtr& thing, const Owner& owner) {
    if (owner.Entity) thing->SendEvent(GiveEvent(owner.Group, owner.Entity));
}

} // namespace

void EquipmentSystem::AddThing(AutoGiveEvent&, UserThingNode& node) {
    const OstrumEcs::EntityPtr thing = node.EntityPtr();
    GiveTo(thing, UserOwner(*thing));
}

void EquipmentSystem::AddThing(AutoGiveEvent&, UnitThingNode& node) {
    const OstrumEcs::EntityPtr thing = node.EntityPtr();
    GiveTo(thing, HeroOwner(*thing));
}

// The answer is written into the event. When the lookup fails, both result fields keep what they
// held before.
void EquipmentSystem::GetAutoEquipmentGroup(GetAutoEquipmentGroupEvent& e, UserThingNode& node) {
    // Without a user there is no answer.
    if (const Owner owner = UserOwner(node.GetEntity()); owner.Entity) {
        e.EntityResult = owner.Entity;
        e.GroupResult = owner.Group;
    }
}

// Entity and group are overwritten together, so the answer never pairs the user with a hero's
// group.
void EquipmentSystem::GetAutoEquipmentGroup(GetAutoEquipmentGroupEvent& e, UnitThingNode& node) {
    // Without a selected hero the user's answer, for a thing of both kinds, stands.
    if (const Owner owner = HeroOwner(node.GetEntity()); owner.Entity) {
        e.EntityResult = owner.Entity;
        e.GroupResult = owner.Group;
    }
}

void EquipmentSystem::AddThing(GiveEvent& e, GiveableNode& node) {
    OstrumEcs::EntityPtr thing = node.EntityPtr();
    if (!e.Group) {
        Platform::Log::Error("GiveEvent without a group to " + thing->ToString() + ": nothing given");
        return;
    }
    // A counted thing dissolves into a matching stack instead of joining: 5 given where the group
    // holds a stack of the same path sends that stack +5 and removes the given entity. With no
    // such stack it joins below like any other thing.
    if (const CountComponent* count = thing->Get<CountComponent>()) {
        if (OstrumEcs::EntityPtr stack = StackOf(*e.Group, *thing)) {
            const int64_t amount = count->Count;
            stack->SendEvent(ChangeCountEvent(amount));
            OstrumEcs::Ecs::RemoveEntity(thing);
            return;
        }
    }
    if (thing->HasComponent(e.Group->TypeId())) {
        // One group of each kind at a time: a second membership would replace nothing and fail.
        Platform::Log::Error("GiveEvent to " + thing->ToString() + ", already a member of a group of that kind: "
                             "left where it is");
        return;
    }
    // Self before the membership, so nodes that need both are built once.
    if (e.GroupEntity && e.GroupEntity->Has<SelfComponent>() && !thing->Has<SelfComponent>())
        thing->Add<SelfComponent>();
    // Attached as a component of the thing, under the type id by which the check above and
    // TakeThing find it.
    thing->AddComponent(e.Group->CloneAsChild());
}

// For a counted thing the count is the amount to take: a thing of 3 sends the group's stack of its
// path -3, and no membership changes. Things without a count, or without a stack in the group,
// lose the membership itself.
void EquipmentSystem::TakeThing(TakeEvent& e, GiveableNode& node) {
    OstrumEcs::EntityPtr thing = node.EntityPtr();
    if (!e.Group) {
        Platform::Log::Error("TakeEvent without a group to " + thing->ToString() + ": nothing taken");
        return;
    }
    if (const CountComponent* count = thing->Get<CountComponent>()) {
        if (OstrumEcs::EntityPtr stack = StackOf(*e.Group, *thing)) {
            stack->SendEvent(ChangeCountEvent(-count->Count));
            return;
        }
    }
    thing->RemoveIfPresent<SelfComponent>();
    thing->RemoveComponentIfPresent(e.Group->TypeId());
}

std::optional<int32_t> EquipmentSystem::ChooseSlot(const OstrumEcs::GroupComponent& group, EquipmentSlotType type,
                                                   std::optional<int32_t> number, OstrumEcs::EntityPtr& replaced) {
    // Cleared first, so that a caller never reads a leftover member when no one has to give up a
    // slot.
    replaced = nullptr;
    const std::vector<OstrumEcs::EntityPtr> members = OstrumEcs::EcsGroupController::MembersOf(group);
    const OstrumEcs::EntityPtr owner = OstrumEcs::EcsGroupController::GetGroupOwner(group);
    // The 0 is only a filler: `wanted` is read only when a number was asked for.
    const Slot wanted{type, number.value_or(0)};
    if (number) {
        for (const OstrumEcs::EntityPtr& member : members) {
            const Slot* slot = EquippedSlot(*member);
            if (slot && *slot == wanted) {
                replaced = member;
                return number;
            }
        }
    }
    // Numbers of the type taken by members other than the owner.
    std::set<int32_t> taken;
    for (const OstrumEcs::EntityPtr& member : members) {
        const Slot* slot = EquippedSlot(*member);
        if (member != owner && slot && slot->SlotType == type) taken.insert(slot->SlotNumber);
    }
    const PaperDollComponent* doll = owner ? owner->Get<PaperDollComponent>() : nullptr;
    // Without a doll this iterator belongs to no map, so the condition below has to test `doll`
    // before comparing it.
    const auto limit = doll ? doll->SlotsCount.find(type) : std::map<EquipmentSlotType, int32_t>::const_iterator{};
    if (doll && limit != doll->SlotsCount.end()) {
        // The lowest free number below the limit wins: with a limit of 3 and 0 and 2 taken, the
        // result is 1.
        for (int32_t k = 0; k < limit->second; ++k)
            if (!taken.count(k)) return k;
        // Full: the first equipped member of the type gives its slot up.
        for (const OstrumEcs::EntityPtr& member : members) {
            const Slot* slot = EquippedSlot(*member);
            if (slot && slot->SlotType == type) {
                replaced = member;
                return slot->SlotNumber;
            }
        }
        return std::nullopt; // a doll with no slot of the type
    }
    // The owner sets no limit for this type. A requested number is free here, because the first
    // loop found no member wearing it. Otherwise the count runs up to the first gap: 0, 1 and 3
    // taken gives 2.
    if (number) return number;
    int32_t k = 0;
    while (taken.count(k)) ++k;
    return k;
}

// Each refusal returns before anything changes, so no worn item loses its slot to a request that
// fails, and IsSuccessful is set only at the end.
void EquipmentSystem::Equip(EquipEvent& e, EquipableNode& node) {
    OstrumEcs::EntityPtr thing = node.EntityPtr();
    if (!e.GroupComponent) {
        Platform::Log::Error("EquipEvent without a group to " + thing->ToString() + ": not equipped");
        return;
    }
    if (thing->Has<EquippedComponent>()) {
        Platform::Log::Error("EquipEvent to " + thing->ToString() + ", already equipped: unequip it first");
        return;
    }
    const EquipmentSlotType type = node.Get<EquipableComponent>().SlotType;
    // The number in the request wins over the one configured on the thing. Both may be absent,
    // which leaves the choice to ChooseSlot.
    const std::optional<int32_t> number = e.SlotNumber ? e.SlotNumber : node.Get<EquipableComponent>().SlotNumber;
    OstrumEcs::EntityPtr replaced;
    const std::optional<int32_t> chosen = ChooseSlot(*e.GroupComponent, type, number, replaced);
    if (!chosen) {
        Platform::Log::Error("EquipEvent to " + thing->ToString() + ": its owner has no slot of that type");
        return;
    }
    // Sent before the new component is added, so that two members do not hold the same slot.
    if (replaced) replaced->SendEvent(UnequipEvent());
    thing->AddComponent(std::make_shared<EquippedComponent>(type, *chosen, e.GroupComponent));
    e.IsSuccessful = true;
}

// Harmless for a thing that is not equipped. Group membership is untouched, so the thing stays
// with its owner.
void EquipmentSystem::Unequip(UnequipEvent&, EquipableNode& node) { node.GetEntity().RemoveIfPresent<EquippedComponent>(); }

} // namespace Brevane
