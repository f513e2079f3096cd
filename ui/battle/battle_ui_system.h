#pragma once
#include "battle/battle_events.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "registry/nodes/ai.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/ui_battle.h"
#include "skills/skill_events.h"
#include "ui/battle/input/input_events.h"

namespace Brevane {

// Ties the battle screen to the running battle: shows and hides its views with the screen, keeps
// the pause button's hide requests, makes a hex frame for every unit that becomes active and links
// frames and units, sizes the field view, lets the boss speak at a new stage and restores the game
// speed (closing the skill circle and the unit panel) when the battle ends. It also answers the
// skill dialog's questions and finds the skill of a circle segment.
class BattleUISystem : public OstrumEcs::EcsSystem {
public:
    using ActiveBattleUINode = Nodes::BattleUISystem_ActiveBattleUINode;
    using ActivePlayerUnitNode = Nodes::BattleUISystem_ActivePlayerUnitNode;
    using BattleFieldUINode = Nodes::BattleUISystem_BattleFieldUINode;
    using BossDialogNode = Nodes::BattleUISystem_BossDialogNode;
    using UnitUINode = Nodes::BattleUISystem_UnitUINode;
    using ActiveUnitNode = Nodes::EndBattleSystem_ActiveUnitNode;
    using CampaignReadyNode = Nodes::BattleLoadingSystem_CampaignBattleFieldReadyToBattleNode;
    using TutorialReadyNode = Nodes::BattleLoadingSystem_TutorialBattleFieldReadyToBattleNode;
    using ReadyToBattleNode = Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode;
    using ActiveBossNode = Nodes::AISystem_ActiveBossNode;
    using CircleUIHintNode = Nodes::BattleUISystem_CircleUIHintNode;
    using UnitInfoNode = Nodes::BattleUISystem_UnitInfoNode;

    void ActiveScreen(OstrumEcs::NodeAddedEvent& e, ActiveBattleUINode& node);
    void DeactiveScreen(OstrumEcs::NodeRemoveEvent& e, ActiveBattleUINode& node);
    void DisableSettingsButton(OstrumEcs::NodeAddedEvent& e, ActiveBattleUINode& node);
    void EnableSettingsButton(OstrumEcs::NodeAddedEvent& e, CampaignReadyNode& node);
    void DisableSettingsButton(OstrumEcs::NodeAddedEvent& e, TutorialReadyNode& node);
    void ConnectEntityData(OstrumEcs::NodeAddedEvent& e, UnitUINode& frame);
    void ConnectEntityData(OstrumEcs::NodeAddedEvent& e, ActiveUnitNode& unit);
    void SetFieldUIScale(OstrumEcs::NodeAddedEvent& e, BattleFieldUINode& node);
    void CreateUnitUI(OstrumEcs::NodeAddedEvent& e, ActiveUnitNode& unit);
    void StartStageAI(ActivateUnitStageEvent& e, ActiveBossNode& boss);
    void GetSkillInfo(GetHeroSkillInfoEvent& e, OstrumEcs::EntityStubNode& node);
    void RestoreGameSpeed(EndBattleEvent& e, ReadyToBattleNode& node);

    // The unit's skill equipped in the circle segment, or none.
    static OstrumEcs::EntityPtr GetSkill(int32_t segment, const OstrumEcs::EntityPtr& unit);

    static constexpr float BOSS_PHRASE_SECONDS = 3.0f;

    static void Bind(OstrumEcs::Binder<BattleUISystem>& b) {
        using OstrumEcs::NodeAddedEvent;
        using OstrumEcs::NodeRemoveEvent;
        using S = BattleUISystem;
        b.On<&S::ActiveScreen>(0);
        b.On<&S::DeactiveScreen>(0);
        b.On<NodeAddedEvent, ActiveBattleUINode, &S::DisableSettingsButton>(0);
        b.On<&S::EnableSettingsButton>(0);
        b.On<NodeAddedEvent, TutorialReadyNode, &S::DisableSettingsButton>(0);
        b.On<NodeAddedEvent, UnitUINode, &S::ConnectEntityData>(0);
        b.On<NodeAddedEvent, ActiveUnitNode, &S::ConnectEntityData>(0);
        b.On<&S::SetFieldUIScale>(0);
        b.On<&S::CreateUnitUI>(0);
        b.On<&S::StartStageAI>(5);
        b.On<&S::GetSkillInfo>(0);
        b.On<&S::RestoreGameSpeed>(0);
    }
};

} // namespace Brevane
