/*
 * Puts the sprite of the panel's group owner on the boss view when the node appears, and clears
 * the view when it goes.
 */
#include "ui/battle/boss_image_ui_system.h"

#include "presentation/ui_group_components.h"
#include "ui/battle/ui_group_links.h"
#include "ui/battle/unit_frame_view_components.h"
#include "presentation/description_components.h"

namespace Brevane {

void BossImageUISystem::SetNameUI(OstrumEcs::NodeAddedEvent&, BossImageUINode& node) {
    const auto owner = UIGroupOwnerOf(node.Find<UIGroupComponent>());
    const auto* sprite = owner ? owner->Get<SpriteComponent>() : nullptr;
    auto* view = node.Get<BossImageUIComponent>().BossImageUI.Get();
    // With no owner or no sprite component the view is left as it was.
    if (sprite && view) view->SetSprite(sprite->SpriteId);
}

void BossImageUISystem::SetNameUI(OstrumEcs::NodeRemoveEvent&, BossImageUINode& node) {
    if (auto* view = node.Get<BossImageUIComponent>().BossImageUI.Get()) view->Clear();
}

} // namespace Brevane
