/*
 * Draws the armor of a frame's owner when the frame is linked, then redraws it on each
 * ChangeArmorEvent from that owner until the frame is unlinked.
 */
#include "ui/battle/armor_ui_system.h"

#include <algorithm>

#include "battle/armor_component.h"
#include "ecs/ecs.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/ui_group_links.h"
#include "ui/battle/unit_frame_view_components.h"

namespace Brevane {

namespace {
// An owner without an ArmorComponent shows 0, and a value of 130 shows as 100. Without an owner or
// a view the frame is left as it was.
void ShowArmor(const OstrumEcs::EntityPtr& owner, const ArmorUIComponent& holder) {
    auto* view = holder.ArmorUI.Get();
    if (!owner || !view) return;
    const auto* armor = owner->Get<ArmorComponent>();
    view->Set(std::min(armor ? armor->ArmorPercent : 0.0f, 100.0f));
}
} // namespace

void ArmorUISystem::LinkEntities(OstrumEcs::NodeAddedEvent&, LinkableUINode& node) {
    ShowArmor(UIGroupOwnerOf(node.Find<UIGroupComponent>()), node.Get<ArmorUIComponent>());
    LinkGroupOwnerEvents(node.Find<UIGroupComponent>(), node.GetEntity(), {ChangeArmorEvent::TYPE_ID});
}

void ArmorUISystem::UnlinkEntities(OstrumEcs::NodeRemoveEvent&, LinkableUINode& node) {
    LinkGroupOwnerEvents(node.Find<UIGroupComponent>(), node.GetEntity(), {ChangeArmorEvent::TYPE_ID}, false);
}

void ArmorUISystem::UpdateArmor(ChangeArmorEvent& e, LinkableUINode& node) {
    ShowArmor(e.LinkedOwnerEntity, node.Get<ArmorUIComponent>());
}

} // namespace Brevane
