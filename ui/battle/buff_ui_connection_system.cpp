/*
 * Joins buff displays to the interface group of the unit they belong to, and takes them out when
 * either side goes. Hex displays are matched by field coordinates, while hero and boss displays
 * take the first built hero or active boss. Each join has two handlers, one for the display
 * arriving and one for the unit, and the one that finds the other side built makes the connection
 * through UIConnectingSystem.
 */
#include "ui/battle/buff_ui_connection_system.h"

#include "battle/battle_field_util.h"
#include "ui/battle/buffs_ui_component.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "ui/battle/ui_connecting_system.h"
#include "presentation/ui_group_components.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

// The entity must already be owned by a shared pointer, or shared_from_this has nothing to share.
EntityPtr Shared(OstrumEcs::Entity& entity) { return entity.shared_from_this(); }

template <class N>
EntityPtr FirstBuilt() {
    for (const auto& node : Ecs::NodesOf<N>())
        if (node->IsBuilt()) return Shared(node->GetEntity());
    return nullptr;
}

// Unlike the hex lookup, this joins all built displays of the kind to the one owner, without
// comparing positions.
template <class N>
void ConnectEvery(const EntityPtr& owner) {
    for (const auto& node : Ecs::NodesOf<N>())
        if (node->IsBuilt()) UIConnectingSystem::AddUIGroupToUIElement(owner, node->GetEntity());
}

bool IsActiveFieldUnit(OstrumEcs::Entity& unit) {
    const auto node = Ecs::NodeOfEntity<BuffUIConnectionSystem::ActiveFieldUnitNode>(unit);
    return node && node->IsBuilt();
}

} // namespace

void BuffUIConnectionSystem::ConnectUnitBuffsUI(OstrumEcs::NodeAddedEvent&, BuffsUINode& display) {
    const auto& position = display.Get<UnitUIPositionComponent>();
    const EntityPtr unit = BattleFieldUtil::GetUnitOnField(position.x, position.y);
    // A unit on the hex that is not active yet is left alone; the overload below connects it once
    // its active node is added.
    if (unit && IsActiveFieldUnit(*unit)) UIConnectingSystem::AddUIGroupToUIElement(unit, display.GetEntity());
}

void BuffUIConnectionSystem::ConnectUnitBuffsUI(OstrumEcs::NodeAddedEvent&, ActiveFieldUnitNode& unitNode) {
    const EntityPtr unit = Shared(unitNode.GetEntity());
    const auto coord = BattleFieldUtil::GetUnitCoord(unit);
    // A unit without a field coordinate has no hex display to match.
    if (!coord) return;
    for (const auto& display : Ecs::NodesOf<BuffsUINode>()) {
        if (!display->IsBuilt()) continue;
        const auto& position = display->Get<UnitUIPositionComponent>();
        // Both coordinates must agree, and the search ends at the first match: a unit at (2, 3)
        // joins one built display at (2, 3) even if another has the same position.
        if (position.x == coord->X && position.y == coord->Y) {
            UIConnectingSystem::AddUIGroupToUIElement(unit, display->GetEntity());
            return;
        }
    }
}

void BuffUIConnectionSystem::ConnectHeroBuffsUI(OstrumEcs::NodeAddedEvent&, HeroBuffsUINode& display) {
    if (EntityPtr hero = FirstBuilt<ActivePlayerUnitNode>())
        UIConnectingSystem::AddUIGroupToUIElement(hero, display.GetEntity());
}

void BuffUIConnectionSystem::ConnectHeroBuffsUI(OstrumEcs::NodeAddedEvent&, ActivePlayerUnitNode& hero) {
    ConnectEvery<HeroBuffsUINode>(Shared(hero.GetEntity()));
}

void BuffUIConnectionSystem::ConnectBossBuffsUI(OstrumEcs::NodeAddedEvent&, BossBuffsUINode& display) {
    if (EntityPtr boss = FirstBuilt<ActiveBossNode>()) UIConnectingSystem::AddUIGroupToUIElement(boss, display.GetEntity());
}

void BuffUIConnectionSystem::ConnectBossBuffsUI(OstrumEcs::NodeAddedEvent&, ActiveBossNode& boss) {
    ConnectEvery<BossBuffsUINode>(Shared(boss.GetEntity()));
}

// Takes out every member that has a BuffsUIComponent, not just the hex display, and leaves the
// unit itself and the group's other interface elements in place.
void BuffUIConnectionSystem::DisconnectUnitBuffsUI(OstrumEcs::NodeRemoveEvent&, ActiveFieldUnitNode& unit) {
    const auto* group = unit.Find<UIGroupComponent>();
    if (!group) return;
    // Leaving changes the group, so the walk is over a copy of its members.
    for (const EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(*group)) {
        if (!member || member.get() == &unit.GetEntity() || !member->Has<BuffsUIComponent>()) continue;
        // A member may have lost its group since the copy was made, so the component is removed
        // only if present.
        member->RemoveIfPresent<UIGroupComponent>();
    }
}

// The icons are cleared first, while the view can still be reached through the node; leaving the
// group comes last.
void BuffUIConnectionSystem::DisconnectUnitBuffsUI(OstrumEcs::NodeRemoveEvent&, ConnectedBuffUINode& display) {
    if (auto* buffs = display.Find<BuffsUIComponent>())
        if (auto* view = buffs->BuffsUI.Get()) view->Clear();
    display.GetEntity().RemoveIfPresent<UIGroupComponent>();
}

} // namespace Brevane
