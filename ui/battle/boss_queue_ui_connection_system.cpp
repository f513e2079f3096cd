/*
 * Ties the skill-queue bar's controller to the boss whose queue it shows. Bar and boss can appear
 * in either order, so each arrival handler looks for the other side and does nothing if it is not
 * there yet. No state is kept here: every handler looks up the built nodes again, and the running
 * routine belongs to the controller.
 */
#include "ui/battle/boss_queue_ui_connection_system.h"

#include "ai/boss_components.h"
#include "ai/unit_ai_components.h"
#include "ecs/ecs.h"
#include "skills/unit_stage_components.h"
#include "ui/battle/boss_queue_ui_controller.h"

namespace Brevane {

using OstrumEcs::Ecs;

namespace {

// Nodes can be listed before they are built, so those are skipped; null when none is ready.
template <class N>
std::shared_ptr<N> FirstBuilt() {
    for (const auto& node : Ecs::NodesOf<N>())
        if (node->IsBuilt()) return node;
    return nullptr;
}

BossQueueUIController* ControllerOf(const BossQueueUIControllerComponent* holder) {
    return holder ? holder->BossQueueUIController.Get() : nullptr;
}

BossQueueUIController* FirstController() {
    const auto bar = FirstBuilt<BossQueueUIConnectionSystem::BossSkillsQueueUINode>();
    return bar ? ControllerOf(bar->Find<BossQueueUIControllerComponent>()) : nullptr;
}

// A boss with a stage node need not be active; that takes a built active-boss node on the same
// entity.
bool IsActiveBoss(OstrumEcs::Entity& boss) {
    const auto node = Ecs::NodeOfEntity<BossQueueUIConnectionSystem::ActiveBossNode>(boss);
    return node && node->IsBuilt();
}

// Init replaces a routine left from an earlier boss, and without a speed component the queue runs
// at factor 1.
void ShowFor(BossQueueUIController& controller, const OstrumEcs::Entity& boss) {
    controller.Show();
    controller.Init(boss.GetShared<UnitStagesComponent>(), boss.GetShared<AISpeedComponent>());
}

} // namespace

// With no boss built the bar is left as it is; a boss that is present but not active hides it.
void BossQueueUIConnectionSystem::ConnectBossQueue(OstrumEcs::NodeAddedEvent&, BossSkillsQueueUINode& bar) {
    const auto boss = FirstBuilt<BossStageNode>();
    BossQueueUIController* controller = ControllerOf(bar.Find<BossQueueUIControllerComponent>());
    if (!boss || !controller) return;
    if (IsActiveBoss(boss->GetEntity())) ShowFor(*controller, boss->GetEntity());
    else controller->Hide();
}

void BossQueueUIConnectionSystem::ConnectBossQueue(OstrumEcs::NodeAddedEvent&, ActiveBossNode& boss) {
    if (BossQueueUIController* controller = FirstController()) ShowFor(*controller, boss.GetEntity());
}

// Does nothing without an active boss: when the boss left first, the overload below has already
// stopped the routine.
void BossQueueUIConnectionSystem::DisconnectBossQueue(OstrumEcs::NodeRemoveEvent&, BossSkillsQueueUINode& bar) {
    const auto boss = FirstBuilt<BossStageNode>();
    BossQueueUIController* controller = ControllerOf(bar.Find<BossQueueUIControllerComponent>());
    if (!boss || !controller || !IsActiveBoss(boss->GetEntity())) return;
    controller->Stop();
    controller->Hide();
}

void BossQueueUIConnectionSystem::DisconnectBossQueue(OstrumEcs::NodeRemoveEvent&, ActiveBossNode&) {
    // The bar stays shown, emptied.
    if (BossQueueUIController* controller = FirstController()) controller->Stop();
}

// Stopping again after the boss has gone only clears the icons once more, since the controller
// drops its routine handle on the first Stop.
void BossQueueUIConnectionSystem::StopBossQueue(EndBattleEvent&, OstrumEcs::EntityStubNode&) {
    if (BossQueueUIController* controller = FirstController()) controller->Stop();
}

} // namespace Brevane
