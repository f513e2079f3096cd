/*
 * Links a UI entity to its group owner's mana changes for as long as its node exists.
 */
#include "ui/battle/mana_ui_connecting_system.h"

#include "battle/battle_events.h"
#include "ecs/ecs.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/ui_group_links.h"

namespace Brevane {

void ManaUIConnectingSystem::LinkEntities(OstrumEcs::NodeAddedEvent&, LinkableUINode& node) {
    LinkGroupOwnerEvents(node.Find<UIGroupComponent>(), node.GetEntity(), {ManaChangeEvent::TYPE_ID});
}

void ManaUIConnectingSystem::UnlinkEntities(OstrumEcs::NodeRemoveEvent&, LinkableUINode& node) {
    // The final false turns the call into an unlink; the event list must match the one in
    // LinkEntities.
    LinkGroupOwnerEvents(node.Find<UIGroupComponent>(), node.GetEntity(), {ManaChangeEvent::TYPE_ID}, false);
}

} // namespace Brevane
