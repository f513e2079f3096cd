/*
 * Copies an entity's class into its badge view when the node is added, and does nothing if the
 * view reference is empty.
 */
#include "ui/battle/unit_class_ui_system.h"

#include "meta/unit_class_components.h"
#include "ui/battle/unit_frame_view_components.h"

namespace Brevane {

void UnitClassUISystem::SetClassUI(OstrumEcs::NodeAddedEvent&, UnitWithClassUINode& node) {
    if (auto* view = node.Get<UnitClassUIComponent>().UnitClassUI.Get())
        view->SetClass(node.Get<UnitClassComponent>().UnitClass);
}

} // namespace Brevane
