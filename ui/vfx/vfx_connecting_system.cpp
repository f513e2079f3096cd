/*
 * Links effect frames and units that share hex coordinates by giving the frame's entity the unit's
 * UI group. A new frame asks BattleFieldUtil for the unit on its hex, while a new unit searches
 * the built frames through FrameAt, so the order of arrival does not matter. The remove handlers
 * make the same lookups and take the group off the frame's entity.
 */
#include "ui/vfx/vfx_connecting_system.h"

#include "battle/battle_field_util.h"
#include "battle/unit_kind_markers.h"
#include "ecs/ecs.h"
#include "ui/battle/ui_connecting_system.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/vfx_components.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

// The first built effect frame on a hex.
VfxConnectingSystem::VfxUINode* FrameAt(int32_t x, int32_t y) {
    for (const auto& frame : Ecs::NodesOf<VfxConnectingSystem::VfxUINode>()) {
        if (!frame->IsBuilt()) continue;
        const auto& position = frame->Get<UnitUIPositionComponent>();
        if (position.x == x && position.y == y) return frame.get();
    }
    return nullptr;
}

} // namespace

void VfxConnectingSystem::ConnectVfx(OstrumEcs::NodeAddedEvent&, VfxUINode& node) {
    const auto& position = node.Get<UnitUIPositionComponent>();
    const EntityPtr unit = BattleFieldUtil::GetUnitOnField(position.x, position.y);
    // An empty hex, or a unit that has no group, leaves the frame unlinked here.
    if (unit && unit->Has<UIGroupComponent>()) UIConnectingSystem::AddUIGroupToUIElement(unit, node.GetEntity());
}

void VfxConnectingSystem::ConnectVfx(OstrumEcs::NodeAddedEvent&, UnitNode& node) {
    const auto& position = node.Get<UnitUIPositionComponent>();
    if (VfxUINode* frame = FrameAt(position.x, position.y))
        UIConnectingSystem::AddUIGroupToUIElement(node.EntityPtr(), frame->GetEntity());
}

void VfxConnectingSystem::DisconnectVfx(OstrumEcs::NodeRemoveEvent&, VfxUINode& node) {
    const auto& position = node.Get<UnitUIPositionComponent>();
    if (BattleFieldUtil::GetUnitOnField(position.x, position.y)) node.GetEntity().RemoveIfPresent<UIGroupComponent>();
}

// The group comes off the frame's entity, not the unit's; a frame that never got one is left as it
// is.
void VfxConnectingSystem::DisconnectVfx(OstrumEcs::NodeRemoveEvent&, UnitNode& node) {
    const auto& position = node.Get<UnitUIPositionComponent>();
    if (VfxUINode* frame = FrameAt(position.x, position.y)) frame->GetEntity().RemoveIfPresent<UIGroupComponent>();
}

} // namespace Brevane
