#include "ui/battle/sprite_ui_system.h"

#include "presentation/ui_group_components.h"
#include "ui/battle/ui_group_links.h"
#include "ui/battle/unit_frame_view_components.h"
#include "presentation/description_components.h"

namespace Brevane {

void SpriteUISystem::SetNameUI(OstrumEcs::NodeAddedEvent&, SpriteUINode& node) {
    const auto owner = UIGroupOwnerOf(node.Find<UIGroupComponent>());
    const auto* sprite = owner ? owner->Get<SpriteComponent>() : nullptr;
    auto* view = node.Get<SpriteUIComponent>().SpriteUI.Get();
    if (sprite && view) view->SetSprite(sprite->SpriteId);
}

} // namespace Brevane
