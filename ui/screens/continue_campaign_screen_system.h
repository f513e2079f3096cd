#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ecs/system.h"
#include "items/item_events.h"
#include "platform/signal.h"
#include "registry/nodes/ui_screens.h"

namespace Brevane {

class ContinueCampaignScreen;
class IPerkSelection;

// The continue-campaign screen: shows the perks of the run the hero holds, continues that run up to
// the battle it had reached or starts the location again.
class ContinueCampaignScreenSystem : public OstrumEcs::EcsSystem {
public:
    using ActiveScreenNode = Nodes::ContinueCampaignScreenSystem_ActiveScreenNode;
    using SelfGoldNode = Nodes::TopPanelSystem_SelfGoldNode;

    // Listens to the rerolls of the perk service in the locator, when there is one.
    ContinueCampaignScreenSystem();
    ~ContinueCampaignScreenSystem() override;

    void ShowScreen(OstrumEcs::NodeAddedEvent& e, ActiveScreenNode& node);
    void HideScreen(OstrumEcs::NodeRemoveEvent& e, ActiveScreenNode& node);
    void UpdatePrice(ChangeCountEvent& e, SelfGoldNode& node);

    static void Bind(OstrumEcs::Binder<ContinueCampaignScreenSystem>& b) {
        using S = ContinueCampaignScreenSystem;
        b.On<OstrumEcs::NodeAddedEvent, ActiveScreenNode, &S::ShowScreen>(0);
        b.On<OstrumEcs::NodeRemoveEvent, ActiveScreenNode, &S::HideScreen>(0);
        b.On<ChangeCountEvent, SelfGoldNode, &S::UpdatePrice>(100);
    }

    // The shown continue-campaign screen; none while it is not the active screen.
    static ContinueCampaignScreen* GetActiveScreen();

    // A run brought back at start-up waits on this screen: the hero holds its copy for the cards,
    // and continuing runs resume, which takes the run on from where it stopped. False (nothing
    // changed) while the system is not registered or the scene has no continue-campaign screen.
    static bool OfferStoredRun(std::function<void()> resume);

    // The run waiting since start-up goes on from where it stopped. Without one: a new run at the
    // selected location, at difficulty 0, rebuilt up to the last battle of the hero's stored run,
    // with its perks, and that battle loaded; without a stored battle nothing happens (logged).
    // Either way the hero's copy of the run goes: the run lives on its campaign.
    static void ContinueCampaign();
    // A new run at difficulty 0 from a newly drawn first battle, at the location of the run waiting
    // since start-up (whose pending rewards are handed over as a run's end hands them), else at
    // the selected location; the hero's stored run is dropped.
    static void RestartCampaign();

private:
    // Taken once: the run waiting since start-up, if any.
    static std::function<void()> TakeStoredRun();

    std::function<void()> storedRun_;
    std::shared_ptr<IPerkSelection> perkApi_;
    Platform::Signal<const std::string&>::Token rerollToken_ = 0;
};

} // namespace Brevane
