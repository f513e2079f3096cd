/*
 * Subscribes a frame's entity to the health and shield changes of its group owner when its node
 * arrives, and drops both links through the scheduler when the node leaves.
 */
#include "ui/battle/health_ui_connecting_system.h"

#include "battle/vitals_events.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/ui_group_links.h"

namespace Brevane {

using OstrumEcs::Ecs;

void HealthUIConnectingSystem::LinkEntities(OstrumEcs::NodeAddedEvent&, LinkableUINode& node) {
    LinkGroupOwnerEvents(node.Find<UIGroupComponent>(), node.GetEntity(),
                         {HealthChangeEvent::TYPE_ID, ShieldChangedEvent::TYPE_ID});
}

void HealthUIConnectingSystem::UnlinkEntities(OstrumEcs::NodeRemoveEvent&, LinkableUINode& node) {
    // The owner is looked up now, while the group component can still be read. The delayed actions
    // capture owner and member by value, so they do not depend on the node.
    const auto owner = UIGroupOwnerOf(node.Find<UIGroupComponent>());
    if (!owner) return;
    const auto member = node.GetEntity().shared_from_this();
    OstrumEcs::EcsScheduler::DoActionAfterGameDelay(
        0.0f, [owner, member] { Ecs::UnlinkEntities(HealthChangeEvent::TYPE_ID, owner, member); });
    OstrumEcs::EcsScheduler::DoActionAfterGameDelay(
        0.0f, [owner, member] { Ecs::UnlinkEntities(ShieldChangedEvent::TYPE_ID, owner, member); });
}

} // namespace Brevane
