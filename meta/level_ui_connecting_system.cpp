#include "meta/level_ui_connecting_system.h"

#include "ecs/ecs.h"
#include "ecs/group.h"
#include "meta/level_utils.h"
#include "meta/meta_scene_components.h"
#include "presentation/level_view_requests.h"
#include "presentation/ui_group_components.h"

namespace Brevane {
namespace {

// A node-removed handler passes its node's component, which outlives its removal from the entity.
OstrumEcs::EntityPtr OwnerOf(const UIGroupComponent* group) {
    return group ? OstrumEcs::EcsGroupController::GetGroupOwner(*group) : nullptr;
}

} // namespace

void LevelUIConnectingSystem::LinkEntities(OstrumEcs::NodeAddedEvent&, LinkableUINode& node) {
    const OstrumEcs::EntityPtr owner = OwnerOf(node.Find<UIGroupComponent>());
    LevelViewRequests::ShowLevel(node.Get<LevelUIComponent>(), LevelUtils::GetLevel(owner));
    if (owner) OstrumEcs::Ecs::LinkEntities(ChangeLevelEvent::TYPE_ID, owner, node.EntityPtr());
}

void LevelUIConnectingSystem::UnlinkEntities(OstrumEcs::NodeRemoveEvent&, LinkableUINode& node) {
    if (const OstrumEcs::EntityPtr owner = OwnerOf(node.Find<UIGroupComponent>()))
        OstrumEcs::Ecs::UnlinkEntities(ChangeLevelEvent::TYPE_ID, owner, node.EntityPtr());
}

void LevelUIConnectingSystem::UpdateLevel(ChangeLevelEvent& e, LinkableUINode& node) {
    // The owner's own level handler has applied the change already.
    LevelViewRequests::ShowLevel(node.Get<LevelUIComponent>(), LevelUtils::GetLevel(e.LinkedOwnerEntity));
}

} // namespace Brevane
