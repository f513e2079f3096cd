#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ecs/component.h"
#include "ecs/entity.h"
#include "ecs/ordered_map.h"
#include "ecs/uid.h"

namespace OstrumEcs {

// Members of one group, in the order they joined.
using EntitySet = OrderedMap<uint64_t, EntityPtr>;

// Ties an owner entity and its members by a 64-bit group id.
class GroupComponent : public IComponent {
public:
    uint64_t GroupId = 0;
    bool IsGroupOwner = false;

    GroupComponent* AsGroupComponent() override { return this; }

    // A copy that joins the receiver's group as a member.
    std::shared_ptr<GroupComponent> CloneAsChild() const {
        auto copy = std::static_pointer_cast<GroupComponent>(Clone());
        copy->GroupId = GroupId;
        copy->IsGroupOwner = false;
        return copy;
    }

protected:
    GroupComponent() { isGroup_ = true; }
    GroupComponent(uint64_t groupId, bool owner) : GroupId(groupId), IsGroupOwner(owner) { isGroup_ = true; }
};

// The pattern of every group component class: a new component owns a new group; a clone starts a
// group of its own and keeps the owner flag.
template <class Self>
class GroupComponentOf : public GroupComponent {
public:
    GroupComponentOf() : GroupComponent(EcsUidGenerator::GetNewUid(), true) {}
    GroupComponentOf(uint64_t groupId, bool owner) : GroupComponent(groupId, owner) {}

    int16_t TypeId() const override { return detail::CheckedComponentId<Self>(); }
    CloneKind GetCloneKind() const override { return CloneKind::Copy; }
    std::shared_ptr<IComponent> Clone() const override {
        auto copy = detail::CopyComponent<Self>(static_cast<const Self&>(*this));
        static_cast<Self&>(*copy).GroupId = EcsUidGenerator::GetNewUid();
        return copy;
    }
    std::shared_ptr<Self> CloneAsChildOf() const {
        return std::static_pointer_cast<Self>(CloneAsChild());
    }
};

class EcsGroupController {
public:
    static void RegisterGroupInstance(const EntityPtr& entity, const GroupComponent& group);
    static void RemoveGroupInstance(const EntityPtr& entity, const GroupComponent& group);

    // The live member set; walk a copy (Values()) when membership may change meanwhile.
    static const EntitySet& GetGrouppedEntities(const GroupComponent& group);
    static const EntitySet& GetGrouppedEntities(uint64_t groupId);
    static const EntitySet& GetGrouppedEntities(const Entity& entity, int16_t groupTypeId);
    // A snapshot of the members, empty for a group that has never had one (an owner still being
    // cloned has not joined its own group yet).
    static std::vector<EntityPtr> MembersOf(const GroupComponent& group);

    static EntityPtr GetGroupOwner(const GroupComponent& group);
    static EntityPtr GetGroupOwner(const Entity& entity, int16_t groupTypeId);

    static void Reset();
};

} // namespace OstrumEcs
