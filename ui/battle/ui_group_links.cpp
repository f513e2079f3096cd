#include "ui/battle/ui_group_links.h"

#include "ecs/ecs.h"
#include "ecs/group.h"
#include "presentation/ui_group_components.h"

namespace Brevane {

OstrumEcs::EntityPtr UIGroupOwnerOf(const UIGroupComponent* group) {
    return group ? OstrumEcs::EcsGroupController::GetGroupOwner(*group) : nullptr;
}

OstrumEcs::EntityPtr LinkGroupOwnerEvents(const UIGroupComponent* group, OstrumEcs::Entity& member,
                                          std::initializer_list<int16_t> eventIds, bool link) {
    auto owner = UIGroupOwnerOf(group);
    if (!owner) return nullptr;
    const auto self = member.shared_from_this();
    for (int16_t id : eventIds) {
        if (link) OstrumEcs::Ecs::LinkEntities(id, owner, self);
        else OstrumEcs::Ecs::UnlinkEntities(id, owner, self);
    }
    return owner;
}

} // namespace Brevane
