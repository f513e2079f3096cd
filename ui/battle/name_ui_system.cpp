/*
 * Goes from a new name view to its group's owner and passes on the owner's name key. If the owner,
 * its name or the view is absent, nothing is written.
 */
#include "ui/battle/name_ui_system.h"

#include "presentation/ui_group_components.h"
#include "ui/battle/ui_group_links.h"
#include "ui/battle/unit_frame_view_components.h"
#include "presentation/description_components.h"

namespace Brevane {

void NameUISystem::SetNameUI(OstrumEcs::NodeAddedEvent&, NameUINode& node) {
    const auto owner = UIGroupOwnerOf(node.Find<UIGroupComponent>());
    const auto* name = owner ? owner->Get<NameComponent>() : nullptr;
    auto* view = node.Get<NameUIComponent>().NameUI.Get();
    if (name && view) view->SetName(name->NameKey);
}

} // namespace Brevane
