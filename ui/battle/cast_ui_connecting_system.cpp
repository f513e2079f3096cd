/*
 * Decides, when a cast bar joins a user-interface group, whether the group's owner can cast, and
 * shows or hides the bar accordingly. Only a casting owner gets its start and end events linked to
 * the bar; leaving the group takes the links away.
 */
#include "ui/battle/cast_ui_connecting_system.h"

#include "ecs/ecs.h"
#include "ecs/group.h"
#include "skills/cast_components.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/ui_group_links.h"
#include "ui/battle/unit_frame_view_components.h"

namespace Brevane {

bool CastUIConnectingSystem::CanCast(const OstrumEcs::Entity& owner) {
    // An owner without a skill group counts as unable to cast.
    const auto* skills = owner.Get<SkillsGroupComponent>();
    if (!skills) return false;
    bool found = false;
    OstrumEcs::EcsGroupController::GetGrouppedEntities(*skills).ForEach(
        [&](uint64_t, const OstrumEcs::EntityPtr& member) { found = found || (member && member->Has<CastComponent>()); });
    return found;
}

void CastUIConnectingSystem::LinkEntities(OstrumEcs::NodeAddedEvent&, LinkableUINode& node) {
    const auto owner = UIGroupOwnerOf(node.Find<UIGroupComponent>());
    if (!owner) return;
    const bool canCast = CanCast(*owner);
    if (canCast)
        LinkGroupOwnerEvents(node.Find<UIGroupComponent>(), node.GetEntity(),
                             {StartCastEvent::TYPE_ID, EndCastEvent::TYPE_ID});
    if (auto* view = node.Get<CastUIComponent>().CastUI.Get()) view->SetVisible(canCast);
}

void CastUIConnectingSystem::UnlinkEntities(OstrumEcs::NodeRemoveEvent&, LinkableUINode& node) {
    // CanCast is not asked again, since the skills may have changed after the bar was linked.
    LinkGroupOwnerEvents(node.Find<UIGroupComponent>(), node.GetEntity(),
                         {StartCastEvent::TYPE_ID, EndCastEvent::TYPE_ID}, false);
}

} // namespace Brevane
