#include "ecs/group.h"

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>

#include "ecs/errors.h"

namespace OstrumEcs {

namespace {

std::unordered_map<uint64_t, EntitySet>& Sets() {
    static std::unordered_map<uint64_t, EntitySet> sets;
    return sets;
}

// The sets last looked up, one slot per group id modulo the slot count: ids are handed out in
// sequence, so a battle's groups mostly fall into slots of their own, and the rules, views and
// harness that ask for the same few groups every frame skip the hash look-up. The map's nodes
// never move, so a slot stays valid until its group's entry is erased, which clears it. A read
// writes its slot: like the sets themselves, groups are for the main thread only.
struct Slot {
    uint64_t id = 0;
    EntitySet* set = nullptr;
};
constexpr std::size_t SLOTS = 512;
constinit std::array<Slot, SLOTS> recent{};

Slot& SlotOf(uint64_t id) { return recent[id % SLOTS]; }

[[gnu::noinline]] EntitySet* FindAndRemember(uint64_t id) {
    auto it = Sets().find(id);
    if (it == Sets().end()) return nullptr;
    SlotOf(id) = Slot{id, &it->second};
    return &it->second;
}

EntitySet* Find(uint64_t id) {
    const Slot& slot = SlotOf(id);
    if (slot.set && slot.id == id) return slot.set;
    return FindAndRemember(id);
}

// A group without members (never had one, or lost its last) reads as one shared empty set.
const EntitySet& None() {
    static const EntitySet none;
    return none;
}

} // namespace

void EcsGroupController::RegisterGroupInstance(const EntityPtr& entity, const GroupComponent& group) {
    EntitySet& set = Sets()[group.GroupId];
    set.Insert(entity->Id(), entity);
    SlotOf(group.GroupId) = Slot{group.GroupId, &set};
}

void EcsGroupController::RemoveGroupInstance(const EntityPtr& entity, const GroupComponent& group) {
    auto it = Sets().find(group.GroupId);
    if (it == Sets().end()) return;
    it->second.Erase(entity->Id());
    // Every group ever made would otherwise keep its set: a process playing battle after battle
    // grows by each one's buffs, casts and skills.
    if (it->second.Empty()) {
        if (Slot& slot = SlotOf(group.GroupId); slot.id == group.GroupId) slot = Slot{};
        Sets().erase(it);
    }
}

const EntitySet& EcsGroupController::GetGrouppedEntities(const GroupComponent& group) {
    return GetGrouppedEntities(group.GroupId);
}

std::vector<EntityPtr> EcsGroupController::MembersOf(const GroupComponent& group) {
    const EntitySet* set = Find(group.GroupId);
    return set ? set->Values() : std::vector<EntityPtr>{};
}

const EntitySet& EcsGroupController::GetGrouppedEntities(uint64_t groupId) {
    const EntitySet* set = Find(groupId);
    return set ? *set : None();
}

const EntitySet& EcsGroupController::GetGrouppedEntities(const Entity& entity, int16_t groupTypeId) {
    auto* group = entity.GetIComponent<GroupComponent>(groupTypeId);
    if (!group)
        throw EcsError("entity " + std::to_string(entity.Id()) + " has no group component " + std::to_string(groupTypeId));
    return GetGrouppedEntities(group->GroupId);
}

EntityPtr EcsGroupController::GetGroupOwner(const GroupComponent& group) {
    const EntitySet* set = Find(group.GroupId);
    if (!set) return nullptr;
    const int16_t typeId = group.TypeId();
    EntityPtr owner;
    set->ForEach([&](uint64_t, const EntityPtr& member) {
        if (owner) return;
        auto* g = member->GetIComponent<GroupComponent>(typeId);
        if (g && g->GroupId == group.GroupId && g->IsGroupOwner) owner = member;
    });
    return owner;
}

EntityPtr EcsGroupController::GetGroupOwner(const Entity& entity, int16_t groupTypeId) {
    auto* group = entity.GetIComponent<GroupComponent>(groupTypeId);
    if (!group) return nullptr;
    return GetGroupOwner(*group);
}

void EcsGroupController::Reset() {
    Sets().clear();
    recent.fill(Slot{});
}

} // namespace OstrumEcs
