#include "ui/battle/ui_group_links.h"

#include "ecs/group.h"
#include "ui/battle/ui_group_components.h"

namespace Brevane {

OstrumEcs::EntityPtr UIGroupOwnerOf(const UIGroupComponent* group) {
    return group ? OstrumEcs::EcsGroupController::GetGroupOwner(*group) : nullptr;
}

} // namespace Brevane
