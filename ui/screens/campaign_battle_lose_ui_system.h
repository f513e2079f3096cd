#pragma once
#include <string>
#include <vector>

#include "interfaces/api/game_apis.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "meta/campaign_screen_events.h"
#include "registry/nodes/ui_screens.h"

namespace Brevane {

// The screen after a lost campaign battle: shown with the run's morale and the party's chat, it
// fights the same battle again at the same campaign level on continue and ends the run on next.
// A perk drawn for the hero meanwhile is given and equipped, and shown while the screen is up.
class CampaignBattleLoseUISystem : public OstrumEcs::EcsSystem {
public:
    using ActiveCampaignLoseUINode = Nodes::CampaignBattleLoseUISystem_ActiveCampaignLoseUINode;
    using ChatUnitNode = Nodes::CampaignBattleLoseUISystem_ChatUnitNode;

    ~CampaignBattleLoseUISystem() override;
    // Listens to the perk-selection service in the locator for the perks it draws.
    void Activate() override;
    void Deactivate() override;

    void ActivateScreen(OstrumEcs::NodeAddedEvent& e, ActiveCampaignLoseUINode& node);
    void EndCampaign(CloseCampaignBattleStatsEvent& e, OstrumEcs::EntityStubNode& node);
    void ContinueCampaign(ContinueCampaignAfterLoseEvent& e, OstrumEcs::EntityStubNode& node);

    // The drawn perk joins the hero and is equipped; shown on the screen while it is active.
    static void EquipAndShowNewPerk(const std::string& perkPath);
    // The run's party without the hero, in the run's order, as the chat knows it.
    static std::vector<ChatPartyMember> ChatParty();

    static void Bind(OstrumEcs::Binder<CampaignBattleLoseUISystem>& b) {
        using S = CampaignBattleLoseUISystem;
        b.On<&S::ActivateScreen>(0);
        b.On<&S::EndCampaign>(0);
        b.On<&S::ContinueCampaign>(0);
    }

private:
    void Unsubscribe();
    std::shared_ptr<IPerkSelection> perkApi_;
    Platform::Signal<const std::string&>::Token perkToken_ = 0;
};

} // namespace Brevane
