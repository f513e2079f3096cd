/*
 * Passes the class of a group's owner to a badge as the badge's node is added; without an owner, a
 * class component or a view, the badge is left as it was.
 */
#include "ui/battle/class_ui_connection_system.h"

#include "meta/unit_class_components.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/ui_group_links.h"
#include "ui/battle/unit_frame_view_components.h"

namespace Brevane {

void ClassUIConnectionSystem::ConnectClassUI(OstrumEcs::NodeAddedEvent&, UnitClassUINode& node) {
    const auto owner = UIGroupOwnerOf(node.Find<UIGroupComponent>());
    const auto* unitClass = owner ? owner->Get<UnitClassComponent>() : nullptr;
    auto* view = node.Get<UnitClassUIComponent>().UnitClassUI.Get();
    if (unitClass && view) view->SetClass(unitClass->UnitClass);
}

} // namespace Brevane
