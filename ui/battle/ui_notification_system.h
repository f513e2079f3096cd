#pragma once
#include "battle/battle_events.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/ui_battle.h"
#include "skills/skill_events.h"

namespace Brevane {

// Turns the refusals of the player's skills into notices over the target's hex, with the boss's
// comments; the boss also comments on the end of the battle.
class UINotificationSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNotifierNode = Nodes::UINotificationSystem_SkillNotifierNode;
    using NotificableSkillNode = Nodes::UINotificationSystem_NotificableSkillNode;
    using BattleFieldUINode = Nodes::BattleUISystem_BattleFieldUINode;
    using BossNode = Nodes::BattleLoadingSystem_BossNode;
    using BattleFieldReadyToBattleNode = Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode;

    void ShowBossBattleEndPhrase(EndBattleEvent& e, BattleFieldReadyToBattleNode& node);
    void ShowRestriction(PlayerSkillRestrictedEvent& e, OstrumEcs::EntityStubNode& node);
    void SetTargetScale(OstrumEcs::NodeAddedEvent& e, BattleFieldUINode& node);

    static void Bind(OstrumEcs::Binder<UINotificationSystem>& b) {
        b.On<&UINotificationSystem::ShowBossBattleEndPhrase>(0);
        b.On<&UINotificationSystem::ShowRestriction>(0);
        b.On<&UINotificationSystem::SetTargetScale>(1);
    }
};

} // namespace Brevane
