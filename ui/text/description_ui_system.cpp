#include "ui/text/description_ui_system.h"

#include "ecs/group.h"
#include "presentation/description_events.h"
#include "presentation/ui_group_components.h"
#include "ui/text/dialog_scene_components.h"

namespace Brevane {

void DescriptionUISystem::SetNameUI(OstrumEcs::NodeAddedEvent&, DescriptionUINode& node) {
    auto* view = node.Get<DescriptionUIComponent>().DescriptionUI.Get();
    const auto owner = OstrumEcs::EcsGroupController::GetGroupOwner(node.Get<UIGroupComponent>());
    // Without an owner there is nothing to describe yet: the view keeps what it shows.
    if (!view || !owner) return;
    GetDescriptionEvent request(view->DescriptionType());
    owner->SendEvent(request);
    view->SetDescription(request.Result.empty() ? MultiLanguage::TextStateData{} : request.Result.front());
}

} // namespace Brevane
