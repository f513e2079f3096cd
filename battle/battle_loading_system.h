#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_config.h"
#include "battle/battle_events.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "meta/campaign_components.h"
#include "meta/campaign_events.h"
#include "platform/routine.h"
#include "registry/nodes/battle.h"
#include "meta/tutorial_events.h"

namespace Brevane {

// Turns a request to start a battle into a populated hex battlefield behind the loading screen,
// in timed steps of real time, and hands over to the countdown.
class BattleLoadingSystem : public OstrumEcs::EcsSystem {
public:
    using BattleFieldNode = Nodes::BattleLoadingSystem_BattleFieldNode;
    using ReadyNode = Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode;
    using TutorialFieldNode = Nodes::BattleLoadingSystem_TutorialBattleFieldReadyToBattleNode;
    using CampaignFieldNode = Nodes::BattleLoadingSystem_CampaignBattleFieldReadyToBattleNode;
    using SimpleFieldNode = Nodes::BattleLoadingSystem_SimpleBattleFieldReadyToBattleNode;

    static constexpr float STEP_DELAY = 0.1f; // seconds of real time between two loading steps
    static constexpr const char* PLAYER = "player";
    static constexpr const char* LOAD_ERROR_KEY = "errors.battle-load-fail";

    void AddUnitToBattle(AddUnitToBattleEvent& e, OstrumEcs::EntityStubNode& node);
    void TurnOnTutorial(BattleEntitiesLoadedEvent& e, TutorialFieldNode& node);
    void SetBossLevel(BattleEntitiesLoadedEvent& e, CampaignFieldNode& node);
    void SetBossLevel(BattleEntitiesLoadedEvent& e, SimpleFieldNode& node);
    void TurnOffTutorial(EndBattleEvent& e, TutorialFieldNode& node);
    void LoadEntities(LoadBattleEntitiesEvent& e, ReadyNode& node);
    void StartCampaignLevel(LoadCampaignBattleEvent& e, OstrumEcs::EntityStubNode& node);
    void StartSimpleLevel(LoadSimpleBattleEvent& e, OstrumEcs::EntityStubNode& node);
    void StartTutorialLevel(LoadTutorialBattleEvent& e, OstrumEcs::EntityStubNode& node);

    static void Bind(OstrumEcs::Binder<BattleLoadingSystem>& b) {
        using S = BattleLoadingSystem;
        b.On<&S::AddUnitToBattle>(0);
        b.On<&S::TurnOnTutorial>(0);
        b.On<BattleEntitiesLoadedEvent, CampaignFieldNode, &S::SetBossLevel>(0);
        b.On<BattleEntitiesLoadedEvent, SimpleFieldNode, &S::SetBossLevel>(0);
        b.On<&S::TurnOffTutorial>(0);
        b.On<&S::LoadEntities>(0);
        b.On<&S::StartCampaignLevel>(0);
        b.On<&S::StartSimpleLevel>(0);
        b.On<&S::StartTutorialLevel>(0);
    }

    ~BattleLoadingSystem() override;

    // The battlefield node, the battlefield entity being made first when there is none.
    static std::shared_ptr<BattleFieldNode> GetOrCreateBattleFieldNode();
    // The battlefield entity with the previous battle's components taken off.
    static OstrumEcs::EntityPtr GetClearBattleFieldEntity();
    static void ResetBattleField(const OstrumEcs::EntityPtr& battleField);
    // Places the units of the setting; the placed units, party first, are answered in units.
    // Answers the reason of a configuration error (nothing is placed then), or none.
    static std::optional<std::string> FillUnitsField(ReadyNode& node, const BattleFieldSetting& setting,
                                                     std::vector<OstrumEcs::EntityPtr>& units,
                                                     const std::vector<CampaignUnitData>* campaignUnits);
    static void ResetAllUnits(const std::vector<OstrumEcs::EntityPtr>& units);
    static void ActivateAllUnits(const std::vector<OstrumEcs::EntityPtr>& units);

    bool IsLoading() const;

private:
    struct LoadState;
    static Platform::Routine LoadBattleAsync(std::shared_ptr<LoadState> state);
    static void FailLoad(LoadState& state, const std::string& reason);
    // A start while a load runs would run a second routine: refused, logged.
    bool RefuseWhileLoading(const char* kind) const;
    void SetBerserk(OstrumEcs::Node& field, int32_t bossLevel, bool isCampaign);

    std::optional<Platform::RoutineHandle> loading_;
};

} // namespace Brevane
