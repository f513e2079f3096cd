/*
 * Shows the product of a unit's two health bonus factors on its UI. LinkEntities draws the current
 * value and links the entity to its group owner's ChangeHealthBonusEvent; UpdateHealth redraws
 * when that event arrives, and UnlinkEntities drops the link.
 */
#include "ui/battle/health_bonus_ui_system.h"

#include "battle/bonus_components.h"
#include "ecs/ecs.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/ui_group_links.h"
#include "ui/battle/unit_frame_view_components.h"

namespace Brevane {

namespace {
// An owner without a health factor leaves the view as it was.
void ShowFactor(const OstrumEcs::EntityPtr& owner, const HealthBonusUIComponent& holder) {
    auto* view = holder.HealthBonusUI.Get();
    // The product is what the view gets: factors of 1.2 and 1.5 show as 1.8.
    if (!owner || !view) return;
    if (const auto* bonus = owner->Get<HealthBonusComponent>())
        view->Set(bonus->HealthBaseBonusFactor * bonus->HealthBonusFactor);
}
} // namespace

void HealthBonusUISystem::LinkEntities(OstrumEcs::NodeAddedEvent&, LinkableUINode& node) {
    // Drawn at once, since the event brings later changes and the view would otherwise stay stale
    // until the first one.
    ShowFactor(UIGroupOwnerOf(node.Find<UIGroupComponent>()), node.Get<HealthBonusUIComponent>());
    LinkGroupOwnerEvents(node.Find<UIGroupComponent>(), node.GetEntity(), {ChangeHealthBonusEvent::TYPE_ID});
}

void HealthBonusUISystem::UnlinkEntities(OstrumEcs::NodeRemoveEvent&, LinkableUINode& node) {
    LinkGroupOwnerEvents(node.Find<UIGroupComponent>(), node.GetEntity(), {ChangeHealthBonusEvent::TYPE_ID},
                         false);
}

void HealthBonusUISystem::UpdateHealth(ChangeHealthBonusEvent& e, LinkableUINode& node) {
    ShowFactor(e.LinkedOwnerEntity, node.Get<HealthBonusUIComponent>());
}

} // namespace Brevane
