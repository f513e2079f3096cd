#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ecs/entity.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "meta/perk_selected_event.h"
#include "platform/signal.h"
#include "presentation/perk_selection_element_data.h"
#include "registry/nodes/meta.h"

namespace Brevane {

class IPerkSelection;

// The perk offer screen: puts up the offered perks and those already taken in this run, gives the
// chosen one to the selected hero and opens the next screen of the campaign.
class PerkSelectionSystem : public OstrumEcs::EcsSystem {
public:
    using ActiveScreenNode = Nodes::PerkSelectionSystem_ActiveScreenNode;
    using RewardPerkNode = Nodes::PerkSelectionSystem_RewardPerkNode;
    using EquippedCampaignPerkNode = Nodes::PerkSelectionSystem_EquippedCampaignPerkNode;
    using ActualCampaignNode = Nodes::PerkSelectionSystem_ActualCampaignNode;

    // Listens to the offers of the perk service in the locator, when there is one.
    PerkSelectionSystem();
    ~PerkSelectionSystem() override;

    void ShowScreen(OstrumEcs::NodeAddedEvent& e, ActiveScreenNode& node);
    void EquipPerk(PerkSelectedEvent& e, OstrumEcs::EntityStubNode& node);
    void StartBossSelectionOrUnitUpgradeSelection(PerkSelectedEvent& e, OstrumEcs::EntityStubNode& node);

    static void Bind(OstrumEcs::Binder<PerkSelectionSystem>& b) {
        using S = PerkSelectionSystem;
        b.On<&S::ShowScreen>(0);
        b.On<PerkSelectedEvent, OstrumEcs::EntityStubNode, &S::EquipPerk>(0);
        b.On<PerkSelectedEvent, OstrumEcs::EntityStubNode, &S::StartBossSelectionOrUnitUpgradeSelection>(5);
    }

    // Puts the offer of these perk paths up on the active perk screen.
    void FillDialog(const std::vector<std::string>& perkPaths);

    // The card of a perk as the hero would have it. A missing sprite, rarity or name is logged and
    // left empty, as is a description nobody gives.
    static PerkSelectionElementData GetPerkElementData(const OstrumEcs::EntityPtr& perk,
                                                       const OstrumEcs::EntityPtr& hero);
    // A unit of the run, the player apart, whose class can still be upgraded.
    static bool HasUpgradableUnits();
    // The next battle of the run is in another setting.
    static bool HasNewLocation();

private:
    std::shared_ptr<IPerkSelection> perkApi_;
    Platform::Signal<const std::vector<std::string>&>::Token answerToken_ = 0;
};

} // namespace Brevane
