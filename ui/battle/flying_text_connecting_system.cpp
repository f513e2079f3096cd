/*
 * Keeps flying-number UI entities in the UI group of the unit they stand for. Either side may be
 * built first, so both have a handler: an arriving frame looks up the unit on its hex, and an
 * arriving unit looks up its frame or, for a boss, the panel. The disconnect handlers take the
 * UIGroupComponent off the UI entity again.
 */
#include "ui/battle/flying_text_connecting_system.h"

#include "ai/boss_components.h"
#include "battle/battle_field_util.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "ui/battle/ui_connecting_system.h"
#include "presentation/ui_group_components.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {
// Null means that no node of the type is built yet; callers then leave the connection to the other
// side's handler.
template <class N>
N* FirstBuilt() {
    for (const auto& node : Ecs::NodesOf<N>())
        if (node->IsBuilt()) return node.get();
    return nullptr;
}
} // namespace

void FlyingTextConnectingSystem::ConnectFlyingHealth(OstrumEcs::NodeAddedEvent&, FlyingTextUINode& node) {
    const auto& position = node.Get<UnitUIPositionComponent>();
    const EntityPtr unit = BattleFieldUtil::GetUnitOnField(position.x, position.y);
    // With no unit on the hex yet, the HealthUnitNode handler connects this frame when the unit
    // comes.
    if (!unit) return;
    const auto ready = Ecs::NodeOfEntity<HealthUnitNode>(*unit);
    if (!ready || !ready->IsBuilt()) return;
    UIConnectingSystem::AddUIGroupToUIElement(unit, node.GetEntity());
}

void FlyingTextConnectingSystem::ConnectBossFlyingHealth(OstrumEcs::NodeAddedEvent&, BossFlyingTextUINode& node) {
    if (auto* boss = FirstBuilt<ActiveBossNode>())
        UIConnectingSystem::AddUIGroupToUIElement(boss->GetEntity().shared_from_this(), node.GetEntity());
}

void FlyingTextConnectingSystem::ConnectFlyingHealth(OstrumEcs::NodeAddedEvent&, HealthUnitNode& node) {
    const EntityPtr unit = node.GetEntity().shared_from_this();
    // A boss is matched with the panel here, not by hex, so this branch returns even when no panel
    // is built.
    if (unit->Has<BossComponent>()) {
        if (auto* panel = FirstBuilt<BossFlyingTextUINode>())
            UIConnectingSystem::AddUIGroupToUIElement(unit, panel->GetEntity());
        return;
    }
    const auto coord = BattleFieldUtil::GetUnitCoord(unit);
    if (!coord) return;
    for (const auto& frame : Ecs::NodesOf<FlyingTextUINode>()) {
        if (!frame->IsBuilt()) continue;
        const auto& position = frame->Get<UnitUIPositionComponent>();
        if (position.x == coord->X && position.y == coord->Y) {
            UIConnectingSystem::AddUIGroupToUIElement(unit, frame->GetEntity());
            return;
        }
    }
}

void FlyingTextConnectingSystem::DisconnectFlyingHealth(OstrumEcs::NodeRemoveEvent&, ConnectedFlyingTextUINode& node) {
    node.GetEntity().RemoveIfPresent<UIGroupComponent>();
}

void FlyingTextConnectingSystem::DisconnectFlyingHealth(OstrumEcs::NodeRemoveEvent&,
                                                        ConnectedBossFlyingTextUINode& node) {
    node.GetEntity().RemoveIfPresent<UIGroupComponent>();
}

void FlyingTextConnectingSystem::DisconnectFlyingHealth(OstrumEcs::NodeRemoveEvent&, HealthUnitNode& node) {
    const auto* group = node.Find<UIGroupComponent>();
    if (!group) return;
    for (const EntityPtr& member : OstrumEcs::EcsGroupController::GetGrouppedEntities(*group).Values()) {
        // The unit itself may be listed in its own group; it is not the frame to release.
        if (!member || member.get() == &node.GetEntity()) continue;
        const auto connected = Ecs::NodeOfEntity<ConnectedFlyingTextUINode>(*member);
        if (connected && connected->IsBuilt()) {
            member->RemoveIfPresent<UIGroupComponent>();
            // Connecting a unit joins one frame at most, so the first connected frame ends the
            // search.
            return;
        }
    }
}

} // namespace Brevane
