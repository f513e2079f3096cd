#pragma once
#include "ecs/stub.h"
#include "ecs/system.h"
#include "items/reward_events.h"
#include "meta/campaign_screen_events.h"
#include "registry/nodes/meta.h"
#include "registry/nodes/ui_screens.h"

namespace Brevane {

// The screen after a won campaign battle: shows the morale and the battle's rewards as they come,
// and decides on the next button what follows the win.
class CampaignBattleWinUISystem : public OstrumEcs::EcsSystem {
public:
    using ActiveCampaignWinUINode = Nodes::CampaignBattleWinUISystem_ActiveCampaignWinUINode;
    using CampaignNode = Nodes::CampaignSystem_CampaignNode;

    void ActivateScreen(OstrumEcs::NodeAddedEvent& e, ActiveCampaignWinUINode& node);
    void LoadReward(RewardsCreatedEvent& e, OstrumEcs::EntityStubNode& node);
    void ContinueOrEndCampaign(CloseCampaignBattleStatsEvent& e, OstrumEcs::EntityStubNode& node);

    static void Bind(OstrumEcs::Binder<CampaignBattleWinUISystem>& b) {
        using S = CampaignBattleWinUISystem;
        b.On<&S::ActivateScreen>(0);
        b.On<&S::LoadReward>(0);
        b.On<&S::ContinueOrEndCampaign>(0);
    }

    // The run has played its last level.
    static bool IsCampaignFinished(const CampaignNode& campaign);
    // A perk is offered after a win up to the scaling's last perk level, that level included.
    static bool IsPerkAvailable(const CampaignNode& campaign);
    // The level after which no perk is offered.
    static bool IsPseudoBoss(const CampaignNode& campaign);
};

} // namespace Brevane
