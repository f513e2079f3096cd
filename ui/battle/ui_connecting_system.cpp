#include "ui/battle/ui_connecting_system.h"

#include "battle/battle_field_util.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "presentation/ui_group_components.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

EntityPtr Shared(OstrumEcs::Entity& entity) { return entity.shared_from_this(); }

void LeaveGroup(OstrumEcs::Entity& element) { element.RemoveIfPresent<UIGroupComponent>(); }

// Every member of the owner's group (the owner itself excluded) that has the frame or panel node
// built leaves the group; the walk is over a copy since leaving changes the group.
template <class N>
void DisconnectMembers(OstrumEcs::Entity& owner, const UIGroupComponent* group) {
    if (!group) return;
    for (const EntityPtr& member : OstrumEcs::EcsGroupController::GetGrouppedEntities(*group).Values()) {
        if (!member || member.get() == &owner) continue;
        const auto node = Ecs::NodeOfEntity<N>(*member);
        if (node && node->IsBuilt()) LeaveGroup(*member);
    }
}

template <class N>
void AttachEvery(const EntityPtr& owner) {
    for (const auto& node : Ecs::NodesOf<N>())
        if (node->IsBuilt()) UIConnectingSystem::AddUIGroupToUIElement(owner, node->GetEntity());
}

template <class N>
EntityPtr FirstOwner() {
    for (const auto& node : Ecs::NodesOf<N>())
        if (node->IsBuilt()) return Shared(node->GetEntity());
    return nullptr;
}

} // namespace

void UIConnectingSystem::AddUIGroupToUIElement(const EntityPtr& owner, OstrumEcs::Entity& element) {
    if (!owner || element.Has<UIGroupComponent>()) return;
    const auto* group = owner->Get<UIGroupComponent>();
    if (!group) return;
    element.AddComponent(group->CloneAsChildOf());
}

void UIConnectingSystem::ConnectUnitUI(OstrumEcs::NodeAddedEvent&, UnitUINode& frame) {
    const auto& position = frame.Get<UnitUIPositionComponent>();
    if (EntityPtr unit = BattleFieldUtil::GetUnitOnField(position.x, position.y))
        AddUIGroupToUIElement(unit, frame.GetEntity());
}

void UIConnectingSystem::ConnectUnitUI(OstrumEcs::NodeAddedEvent&, ActiveUnitNode& unitNode) {
    const EntityPtr unit = Shared(unitNode.GetEntity());
    const auto coord = BattleFieldUtil::GetUnitCoord(unit);
    if (!coord) return; // the boss stands off the grid
    for (const auto& frame : Ecs::NodesOf<UnitUINode>()) {
        if (!frame->IsBuilt()) continue;
        const auto& position = frame->Get<UnitUIPositionComponent>();
        if (position.x == coord->X && position.y == coord->Y) {
            AddUIGroupToUIElement(unit, frame->GetEntity());
            return;
        }
    }
}

void UIConnectingSystem::DisconnectUnitUI(OstrumEcs::NodeRemoveEvent&, UnitUINode& frame) {
    LeaveGroup(frame.GetEntity());
}

void UIConnectingSystem::DisconnectUnitUI(OstrumEcs::NodeRemoveEvent&, ActiveUnitNode& unit) {
    DisconnectMembers<UnitUINode>(unit.GetEntity(), unit.Find<UIGroupComponent>());
}

void UIConnectingSystem::ConnectBossUI(OstrumEcs::NodeAddedEvent&, BossUINode& panel) {
    if (EntityPtr boss = FirstOwner<ActiveBossNode>()) AddUIGroupToUIElement(boss, panel.GetEntity());
}

void UIConnectingSystem::ConnectBossUI(OstrumEcs::NodeAddedEvent&, ActiveBossNode& boss) {
    AttachEvery<BossUINode>(Shared(boss.GetEntity()));
}

void UIConnectingSystem::DisconnectBossUI(OstrumEcs::NodeRemoveEvent&, BossUINode& panel) {
    LeaveGroup(panel.GetEntity());
}

void UIConnectingSystem::DisconnectBossUI(OstrumEcs::NodeRemoveEvent&, ActiveBossNode& boss) {
    DisconnectMembers<BossUINode>(boss.GetEntity(), boss.Find<UIGroupComponent>());
}

void UIConnectingSystem::ConnectSelfUI(OstrumEcs::NodeAddedEvent&, PlayerUnitNode& hero) {
    AttachEvery<SelfUINode>(Shared(hero.GetEntity()));
}

void UIConnectingSystem::ConnectSelfUI(OstrumEcs::NodeAddedEvent&, SelfUINode& panel) {
    if (EntityPtr hero = FirstOwner<PlayerUnitNode>()) AddUIGroupToUIElement(hero, panel.GetEntity());
}

void UIConnectingSystem::DisconnectSelfUI(OstrumEcs::NodeRemoveEvent&, SelfUINode& panel) {
    LeaveGroup(panel.GetEntity());
}

void UIConnectingSystem::DisconnectSelfUI(OstrumEcs::NodeRemoveEvent&, PlayerUnitNode& hero) {
    DisconnectMembers<SelfUINode>(hero.GetEntity(), hero.GetEntity().Get<UIGroupComponent>());
}

} // namespace Brevane
