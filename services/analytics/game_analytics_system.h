#pragma once

#include "battle/battle_events.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "meta/perk_selected_event.h"
#include "registry/nodes/meta.h"
#include "registry/nodes/services.h"
#include "meta/tutorial_events.h"

namespace Brevane::Analytics {

// Turns the game's events into analytics reports: the session, the tutorial's start, steps, skip
// and losses with the default hero, lost campaign battles and chosen perks.
class GameAnalyticsSystem : public OstrumEcs::EcsSystem {
public:
    using SessionNode = Nodes::SavingSystem_SessionNode;
    using TutorialBattleFieldNode = Nodes::CampaignProgressSystem_TutorialBattleFieldNode;
    using CampaignBattleFieldNode = Nodes::CampaignProgressSystem_CampaignBattleFieldNode;

    // The tutorial progress a finished tutorial has reached.
    static constexpr int32_t TUTORIAL_FINISHED_PROGRESS = 4;
    // The progress that marks a skipped tutorial.
    static constexpr int32_t TUTORIAL_SKIPPED_PROGRESS = 10;

    void StartSession(OstrumEcs::NodeAddedEvent& e, SessionNode& node);
    void EndSession(OstrumEcs::NodeRemoveEvent& e, SessionNode& node);
    void SetTutorialStart(LoadTutorialBattleEvent& e, OstrumEcs::EntityStubNode& node);
    void SetTutorialSkipped(SetTutorialProgressEvent& e, OstrumEcs::EntityStubNode& node);
    void SetTutorial(EndBattleEvent& e, TutorialBattleFieldNode& node);
    void SetLoseTutorial(EndBattleEvent& e, TutorialBattleFieldNode& node);
    void SetLoseBattle(EndBattleEvent& e, CampaignBattleFieldNode& node);
    void SetSelectedPerk(PerkSelectedEvent& e, OstrumEcs::EntityStubNode& node);

    static void Bind(OstrumEcs::Binder<GameAnalyticsSystem>& b) {
        using S = GameAnalyticsSystem;
        b.On<&S::StartSession>(0);
        b.On<&S::EndSession>(0);
        b.On<&S::SetTutorialStart>(2);
        b.On<&S::SetTutorialSkipped>(2);
        b.On<&S::SetTutorial>(10);
        b.On<&S::SetLoseTutorial>(10);
        b.On<&S::SetLoseBattle>(-100);
        b.On<&S::SetSelectedPerk>(-100);
    }
};

} // namespace Brevane::Analytics
