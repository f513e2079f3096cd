#include "ui/battle/mana_ui_connecting_system.h"

#include "battle/battle_events.h"
#include "ecs/ecs.h"
#include "ui/battle/ui_group_components.h"
#include "ui/battle/ui_group_links.h"

namespace Brevane {

using OstrumEcs::Ecs;

void ManaUIConnectingSystem::LinkEntities(OstrumEcs::NodeAddedEvent&, LinkableUINode& node) {
    if (const auto owner = UIGroupOwnerOf(node.Find<UIGroupComponent>()))
        Ecs::LinkEntities(ManaChangeEvent::TYPE_ID, owner, node.GetEntity().shared_from_this());
}

void ManaUIConnectingSystem::UnlinkEntities(OstrumEcs::NodeRemoveEvent&, LinkableUINode& node) {
    if (const auto owner = UIGroupOwnerOf(node.Find<UIGroupComponent>()))
        Ecs::UnlinkEntities(ManaChangeEvent::TYPE_ID, owner, node.GetEntity().shared_from_this());
}

} // namespace Brevane
