#include "ecs/group.h"

#include <array>
#include <string>
#include <unordered_map>

#include "ecs/errors.h"

namespace OstrumEcs {

namespace {
std::unordered_map<uint64_t, EntitySet>& Groups() {
    static std::unordered_map<uint64_t, EntitySet> groups;
    return groups;
}

// A group without members (never had one, or lost its last) reads as one shared empty set.
const EntitySet& NoMembers() {
    static const EntitySet none;
    return none;
}

// The member sets last asked for, by group id: a skill's or a unit's group is read many times a
// frame, and a set stays where it is in the map until its group empties. Ids come from a rising
// counter, so their low bits spread them over the places.
class RecentGroups {
public:
    static constexpr std::size_t PLACES = 256;

    const EntitySet* Find(uint64_t id) const {
        const Place& p = places_[id % PLACES];
        return p.set && p.id == id ? p.set : nullptr;
    }
    void Remember(uint64_t id, const EntitySet* set) { places_[id % PLACES] = {id, set}; }
    void Forget(uint64_t id) {
        Place& p = places_[id % PLACES];
        if (p.id == id) p = {};
    }
    void Clear() { places_ = {}; }

private:
    struct Place {
        uint64_t id = 0;
        const EntitySet* set = nullptr;
    };
    std::array<Place, PLACES> places_{};
};
RecentGroups recent;
} // namespace

void EcsGroupController::RegisterGroupInstance(const EntityPtr& entity, const GroupComponent& group) {
    EntitySet& members = Groups()[group.GroupId];
    members.Insert(entity->Id(), entity);
    recent.Remember(group.GroupId, &members);
}

void EcsGroupController::RemoveGroupInstance(const EntityPtr& entity, const GroupComponent& group) {
    auto it = Groups().find(group.GroupId);
    if (it == Groups().end()) return;
    it->second.Erase(entity->Id());
    // Every group ever made would otherwise keep its set: a process playing battle after battle
    // grows by each one's buffs, casts and skills.
    if (it->second.Empty()) {
        recent.Forget(group.GroupId);
        Groups().erase(it);
    }
}

const EntitySet& EcsGroupController::GetGrouppedEntities(const GroupComponent& group) {
    return GetGrouppedEntities(group.GroupId);
}

std::vector<EntityPtr> EcsGroupController::MembersOf(const GroupComponent& group) {
    auto it = Groups().find(group.GroupId);
    return it == Groups().end() ? std::vector<EntityPtr>{} : it->second.Values();
}

namespace {
// Apart from the look-up of a remembered set, which then needs no frame of its own.
[[gnu::noinline]] const EntitySet& FindAndRemember(uint64_t groupId) {
    auto it = Groups().find(groupId);
    if (it == Groups().end()) return NoMembers();
    recent.Remember(groupId, &it->second);
    return it->second;
}
} // namespace

const EntitySet& EcsGroupController::GetGrouppedEntities(uint64_t groupId) {
    if (const EntitySet* known = recent.Find(groupId)) [[likely]]
        return *known;
    return FindAndRemember(groupId);
}

const EntitySet& EcsGroupController::GetGrouppedEntities(const Entity& entity, int16_t groupTypeId) {
    auto* group = entity.GetIComponent<GroupComponent>(groupTypeId);
    if (!group)
        throw EcsError("entity " + std::to_string(entity.Id()) + " has no group component " + std::to_string(groupTypeId));
    return GetGrouppedEntities(group->GroupId);
}

EntityPtr EcsGroupController::GetGroupOwner(const GroupComponent& group) {
    auto it = Groups().find(group.GroupId);
    if (it == Groups().end()) return nullptr;
    const int16_t typeId = group.TypeId();
    EntityPtr owner;
    it->second.ForEach([&](uint64_t, const EntityPtr& member) {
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
    recent.Clear();
    Groups().clear();
}

} // namespace OstrumEcs
