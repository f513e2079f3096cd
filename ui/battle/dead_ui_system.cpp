/*
 * Marks class badges as dead from both sides, so the order of events doesn't matter: a unit's
 * death walks the members of its group, and a badge that arrives later looks up its owner.
 */
#include "ui/battle/dead_ui_system.h"

#include "battle/unit_state_markers.h"
#include "ecs/group.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/ui_group_links.h"
#include "ui/battle/unit_frame_view_components.h"

namespace Brevane {

void DeadUISystem::PlayDead(OstrumEcs::NodeAddedEvent&, DeadUnitNode& node) {
    const auto members = OstrumEcs::EcsGroupController::GetGrouppedEntities(node.Get<UIGroupComponent>()).Values();
    for (const auto& member : members) {
        // The group also holds members without a badge, which are passed over.
        const auto* badge = member ? member->Get<UnitClassUIComponent>() : nullptr;
        if (auto* view = badge ? badge->UnitClassUI.Get() : nullptr) view->SetDead(false);
    }
}

void DeadUISystem::PlayDead(OstrumEcs::NodeAddedEvent&, UnitClassUINode& node) {
    const auto owner = UIGroupOwnerOf(node.Find<UIGroupComponent>());
    if (!owner || !owner->Has<DeadComponent>()) return;
    if (auto* view = node.Get<UnitClassUIComponent>().UnitClassUI.Get()) view->SetDead(false);
}

} // namespace Brevane
