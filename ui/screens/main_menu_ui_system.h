#pragma once
#include <cstdint>
#include <memory>

#include "ecs/stub.h"
#include "ecs/system.h"
#include "meta/campaign_events.h"
#include "registry/nodes/items.h"
#include "registry/nodes/ui_screens.h"
#include "meta/tutorial_events.h"

namespace Brevane {

class MainMenuController;

// Fills the main menu when it becomes the active screen and follows the selected location, the
// freshly unlocked one and the daily quests while it is shown.
class MainMenuUISystem : public OstrumEcs::EcsSystem {
public:
    using ActiveMainMenuNode = Nodes::MainMenuUISystem_ActiveMainMenuNode;
    using UnlockedLocationNode = Nodes::MainMenuUISystem_UnlockedLocationNode;
    using DailyQuestNode = Nodes::DailyQuestSystem_DailyQuestNode;

    void ActiveMainMenu(OstrumEcs::NodeAddedEvent& e, ActiveMainMenuNode& node);
    void DeactiveMainMenu(OstrumEcs::NodeRemoveEvent& e, ActiveMainMenuNode& node);
    void UpdateDailyQuestsBadge(OstrumEcs::NodeAddedEvent& e, DailyQuestNode& node);
    void SelectCampaignLocation(SelectCampaignLocationEvent& e, OstrumEcs::EntityStubNode& node);
    void SelectTutorialLocation(SelectTutorialLocationEvent& e, OstrumEcs::EntityStubNode& node);

    static void Bind(OstrumEcs::Binder<MainMenuUISystem>& b) {
        using S = MainMenuUISystem;
        b.On<&S::ActiveMainMenu>(0);
        b.On<&S::DeactiveMainMenu>(0);
        b.On<&S::UpdateDailyQuestsBadge>(2);
        b.On<&S::SelectCampaignLocation>(10);
        b.On<&S::SelectTutorialLocation>(10);
    }

    // The controller of the shown main menu; none while another screen is active.
    static MainMenuController* GetMainMenuController();
    // Shows the selected location (or the tutorial) at once, with its buttons and difficulty.
    static void SelectLocationInstantly();
    // Moves the menu to the location that was just unlocked, and takes the marker away.
    static void ShowNewLocationIfNeed();
    // Shows the reward of the first daily quest of the location, or none.
    static void UpdateDailyQuest(int32_t locationNumber);
};

} // namespace Brevane
