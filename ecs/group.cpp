#include "ecs/group.h"

#include <string>
#include <unordered_map>

#include "ecs/errors.h"

namespace OstrumEcs {

namespace {
std::unordered_map<uint64_t, EntitySet>& Groups() {
    static std::unordered_map<uint64_t, EntitySet> groups;
    return groups;
}
} // namespace

void EcsGroupController::RegisterGroupInstance(const EntityPtr& entity, const GroupComponent& group) {
    Groups()[group.GroupId].Insert(entity->Id(), entity);
}

void EcsGroupController::RemoveGroupInstance(const EntityPtr& entity, const GroupComponent& group) {
    auto it = Groups().find(group.GroupId);
    if (it == Groups().end()) return;
    it->second.Erase(entity->Id());
    // Every group ever made would otherwise keep its set: a process playing battle after battle
    // grows by each one's buffs, casts and skills.
    if (it->second.Empty()) Groups().erase(it);
}

const EntitySet& EcsGroupController::GetGrouppedEntities(const GroupComponent& group) {
    return GetGrouppedEntities(group.GroupId);
}

std::vector<EntityPtr> EcsGroupController::MembersOf(const GroupComponent& group) {
    auto it = Groups().find(group.GroupId);
    return it == Groups().end() ? std::vector<EntityPtr>{} : it->second.Values();
}

const EntitySet& EcsGroupController::GetGrouppedEntities(uint64_t groupId) {
    // A group without members (never had one, or lost its last) reads as one shared empty set.
    static const EntitySet none;
    auto it = Groups().find(groupId);
    return it == Groups().end() ? none : it->second;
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

void EcsGroupController::Reset() { Groups().clear(); }

} // namespace OstrumEcs
