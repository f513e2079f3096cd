#include "ui/battle/armor_ui_system.h"

#include <algorithm>

#include "battle/armor_component.h"
#include "ecs/ecs.h"
#include "ui/battle/ui_group_components.h"
#include "ui/battle/ui_group_links.h"
#include "ui/battle/unit_frame_view_components.h"

namespace Brevane {

using OstrumEcs::Ecs;

namespace {
void ShowArmor(const OstrumEcs::EntityPtr& owner, const ArmorUIComponent& holder) {
    auto* view = holder.ArmorUI.Get();
    if (!owner || !view) return;
    const auto* armor = owner->Get<ArmorComponent>();
    view->Set(std::min(armor ? armor->ArmorPercent : 0.0f, 100.0f));
}
} // namespace

void ArmorUISystem::LinkEntities(OstrumEcs::NodeAddedEvent&, LinkableUINode& node) {
    const auto owner = UIGroupOwnerOf(node.Find<UIGroupComponent>());
    if (!owner) return;
    ShowArmor(owner, node.Get<ArmorUIComponent>());
    Ecs::LinkEntities(ChangeArmorEvent::TYPE_ID, owner, node.GetEntity().shared_from_this());
}

void ArmorUISystem::UnlinkEntities(OstrumEcs::NodeRemoveEvent&, LinkableUINode& node) {
    if (const auto owner = UIGroupOwnerOf(node.Find<UIGroupComponent>()))
        Ecs::UnlinkEntities(ChangeArmorEvent::TYPE_ID, owner, node.GetEntity().shared_from_this());
}

void ArmorUISystem::UpdateArmor(ChangeArmorEvent& e, LinkableUINode& node) {
    ShowArmor(e.LinkedOwnerEntity, node.Get<ArmorUIComponent>());
}

} // namespace Brevane
