/*
 * Keeps the shown main menu in step with the ECS world: the selected location, a freshly unlocked
 * one, the difficulty and the daily quests. When a menu node appears, the menu is filled at once
 * and then, if an unlock marker exists, sent on to the new location. A requested change either
 * refills the menu directly or starts an animation, whose ready signal leads back to
 * SelectLocationInstantly. The methods find their controller through the active menu node and do
 * nothing when there is none.
 */
#include "ui/screens/main_menu_ui_system.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "interfaces/injection.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "items/daily_quest_components.h"
#include "items/ownership_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_run_markers.h"
#include "meta/campaign_scaling_config.h"
#include "meta/campaign_system.h"
#include "meta/hero_selection_system.h"
#include "platform/log.h"
#include "presentation/description_components.h"
#include "meta/progress_keys.h"
#include "meta/tutorial_progress_components.h"
#include "ui/screens/main_menu_controller.h"
#include "ui/screens/menu_shown_signal.h"
#include "ui/screens/screen_components.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

// The location the menu shows for a number: a number outside the hero's list shows location 0.
std::optional<int32_t> ShownLocation(const CampaignComponent& campaign, int32_t number) {
    // Callers index Locations with the result, so an empty list must give no value: even the
    // fallback 0 would be out of range.
    if (campaign.Locations.empty()) {
        Platform::Log::Error("The selected hero's campaign has no location: the menu shows none");
        return std::nullopt;
    }
    // With three locations the numbers 0 to 2 pass, while 3 and -1 both become 0. The sign is
    // tested before the cast, which would turn a negative number into a huge one.
    if (number < 0 || static_cast<std::size_t>(number) >= campaign.Locations.size()) {
        Platform::Log::Error("The hero has no location " + std::to_string(number) + ": the menu shows location 0");
        return 0;
    }
    return number;
}

// The first stage's background of a location, as the record lists them.
Backgrounds FirstBackground(const CampaignLocationLevels& location) {
    std::optional<Backgrounds> first;
    // The callback cannot end the loop, so the empty optional marks the first visit and later
    // backgrounds are ignored. A location that lists none gets FOREST.
    location.Backgrounds.ForEach([&](int32_t, Backgrounds value) {
        if (!first) first = value;
    });
    return first.value_or(Backgrounds::FOREST);
}

// The stored difficulty, 0 when absent or outside what the campaign offers.
int32_t StoredDifficulty(int32_t difficultiesCount) {
    const int32_t stored = GameProgressSlots::SELECTED_DIFFICULTY.GetFromPrefsOrNull().value_or(0);
    // The upper bound is inclusive, matching the cycle in SwitchDifficulty: with a count of 2 the
    // values 0, 1 and 2 pass and 3 falls back to 0. The stored value itself is left alone.
    if (stored < 0 || stored > difficultiesCount) {
        Platform::Log::Error("The stored difficulty " + std::to_string(stored) + " is outside 0 to " +
                             std::to_string(difficultiesCount) + ": the menu shows 0");
        return 0;
    }
    return stored;
}

// Without a scaling config the count is 0, which leaves 0 as the only difficulty StoredDifficulty
// accepts.
int32_t DifficultiesCount() {
    const auto scaling = CampaignScalingConfig::INSTANCE();
    return scaling ? scaling->DifficultiesCount : 0;
}

} // namespace

// Null has two causes, no active menu node or a node whose controller reference is empty, and
// callers treat both alike.
MainMenuController* MainMenuUISystem::GetMainMenuController() {
    const auto node = Ecs::FirstNode<ActiveMainMenuNode>();
    return node ? node->Get<MainMenuComponent>().MainMenuController.Get() : nullptr;
}

void MainMenuUISystem::ActiveMainMenu(OstrumEcs::NodeAddedEvent&, ActiveMainMenuNode& node) {
    // Raised before the controller check, so listeners hear of the menu even when it has no scene
    // object.
    MenuShownChanged().Invoke();
    // A menu screen entity built without its scene object (as headless runs build it) has nothing to fill.
    MainMenuController* controller = node.Get<MainMenuComponent>().MainMenuController.Get();
    if (!controller) return;
    controller->SetScreenActive(true);
    // Must run before ShowNewLocationIfNeed, which removes the unlock marker. While a tutorial
    // marker exists this call still shows the tutorial look, and that is the picture the move to
    // the first location starts from.
    SelectLocationInstantly();
    ShowNewLocationIfNeed();
    // SelectLocationInstantly leaves the quest reward untouched, so it is set here. The selected
    // number is read again because the step before may have sent a location change.
    UpdateDailyQuest(CampaignSystem::GetOrCreateSelectedLocationCampaign().LocationNumber);
    controller->SetDailyQuestBadge(static_cast<int32_t>(Ecs::NodesOf<DailyQuestNode>().size()));
}

void MainMenuUISystem::DeactiveMainMenu(OstrumEcs::NodeRemoveEvent&, ActiveMainMenuNode& node) {
    MenuShownChanged().Invoke();
    // Takes the controller from the node being removed instead of searching for an active one, so
    // the right screen is hidden.
    if (MainMenuController* controller = node.Get<MainMenuComponent>().MainMenuController.Get())
        controller->SetScreenActive(false);
}

void MainMenuUISystem::UpdateDailyQuestsBadge(OstrumEcs::NodeAddedEvent&, DailyQuestNode&) {
    // Recounts the quest nodes instead of adding one, so the badge cannot drift from the real
    // number.
    if (MainMenuController* controller = GetMainMenuController())
        controller->SetDailyQuestBadge(static_cast<int32_t>(Ecs::NodesOf<DailyQuestNode>().size()));
}

void MainMenuUISystem::SelectCampaignLocation(SelectCampaignLocationEvent& e, OstrumEcs::EntityStubNode&) {
    if (e.IsInstant) {
        SelectLocationInstantly();
    } else {
        MainMenuController* controller = GetMainMenuController();
        if (!controller) return;
        const EntityPtr hero = HeroSelectionSystem::SelectedHero();
        const auto* campaign = hero ? hero->Get<CampaignComponent>() : nullptr;
        if (!campaign) {
            Platform::Log::Error("The main menu has no selected hero with a campaign: the location stays");
            return;
        }
        const auto shown = ShownLocation(*campaign, e.LocationNumber);
        if (!shown) return;
        // Only the incoming picture is handed over at this point. Price, lock and buttons follow
        // when the view reports that it is ready and SelectLocationInstantly runs.
        controller->SetLocationWithAnimation(
            e.IsLeft, FirstBackground(campaign->Locations[static_cast<std::size_t>(*shown)]), e.IsNewLocation);
    }
    UpdateDailyQuest(e.LocationNumber);
}

void MainMenuUISystem::SelectTutorialLocation(SelectTutorialLocationEvent&, OstrumEcs::EntityStubNode&) {
    SelectLocationInstantly();
}

void MainMenuUISystem::SelectLocationInstantly() {
    MainMenuController* controller = GetMainMenuController();
    if (!controller) return;
    const SelectedCampaignComponent& selected = CampaignSystem::GetOrCreateSelectedLocationCampaign();
    const EntityPtr hero = HeroSelectionSystem::SelectedHero();
    const auto user = Ecs::FirstNode<Nodes::TopPanelSystem_SelfUserNode>();
    const auto hard = Ecs::FirstNode<Nodes::TopPanelSystem_SelfHardCurrencyNode>();
    // All three are needed further down: the hero for locations, the user for unlocks and the
    // currency for the price check. Leaving before the first view call avoids a half-filled menu.
    if (!hero || !user || !hard) {
        Platform::Log::Error(std::string("The main menu stays as it is: no ") +
                             (!hero ? "selected hero" : !user ? "user" : "hard currency"));
        return;
    }
    const bool difficultyVisible = user->EntityPtr()->Has<FirstCampaignCompletedComponent>();
    const bool tutorialPassed = MainMenuController::IsTutorialPassed(*hero);
    bool afterTutorial = false;
    for (const auto& marker : Ecs::NodesOf<UnlockedLocationNode>())
        if (marker->Get<NewLocationUnlockedComponent>().IsTutorial) afterTutorial = true;
    // The lessons teach in their order: they can be played again once all are won, never picked
    // out of order before.
    const auto* tutorial = hero->Get<HeroTutorialComponent>();
    // A count of 0 hides the buttons. This comes before the campaign check, so the buttons are
    // right even if the location cannot be shown.
    if (MainMenuView* view = controller->mainMenuView.Get())
        view->ShowTutorialButtons(tutorial && tutorialPassed ? static_cast<int32_t>(tutorial->TutorialBattleConfigPaths.size()) : 0);

    const int32_t difficulties = DifficultiesCount();
    if (tutorialPassed && !afterTutorial) {
        const auto* campaign = hero->Get<CampaignComponent>();
        if (!campaign) {
            Platform::Log::Error("The selected hero has no campaign: the main menu stays as it is");
            return;
        }
        const auto shown = ShownLocation(*campaign, selected.LocationNumber);
        if (!shown) return;
        const int32_t n = *shown;
        const CampaignLocationLevels& location = campaign->Locations[static_cast<std::size_t>(n)];
        const auto& unlocked = user->Get<CampaignProgressComponent>().UnlockedLocations;
        // A price of 0 means the location is never locked, whether or not it is in the list. One
        // priced 50 stays locked until its number is among the unlocked ones.
        const bool locked =
            location.Price != 0 && std::find(unlocked.begin(), unlocked.end(), n) == unlocked.end();
        // The last location is judged by SelectableLocationsCount, not by the list's size: with
        // five listed and three selectable, location 2 already fades the right arrow.
        controller->SetLocation(FirstBackground(location), locked, 0, 0, n == 0,
                                n == campaign->SelectableLocationsCount - 1, location.Price,
                                hard->Get<CountComponent>().Count >= location.Price);
        // Also loads the controller's difficulty field, so the next campaign starts with the
        // stored choice even while the difficulty button is hidden.
        controller->SetDifficulty(difficulties, StoredDifficulty(difficulties), difficultyVisible);
        return;
    }
    // Being first and last at once makes the view hide both arrows and the swiper, so the tutorial
    // cannot be left sideways. Difficulty 0 is set for display and play, but the stored choice is
    // kept.
    controller->SetLocation(Backgrounds::TEMPLE, false, 0, 0, true, true, 0, true);
    controller->SetDifficulty(difficulties, 0, false);
}

void MainMenuUISystem::ShowNewLocationIfNeed() {
    // Leaves before touching the marker, so an unlock that happens while no menu is shown waits
    // for the next one.
    if (!GetMainMenuController()) return;
    const auto marker = Ecs::FirstNode<UnlockedLocationNode>();
    if (!marker) return;
    const bool isTutorial = marker->Get<NewLocationUnlockedComponent>().IsTutorial;
    int32_t target = 0;
    if (!isTutorial) {
        const auto user = Ecs::FirstNode<Nodes::TopPanelSystem_SelfUserNode>();
        const auto* unlocked = user ? &user->Get<CampaignProgressComponent>().UnlockedLocations : nullptr;
        if (!unlocked || unlocked->empty())
            Platform::Log::Error("A location was unlocked but the user holds none: the menu goes to location 0");
        else
            target = *std::max_element(unlocked->begin(), unlocked->end());
    }
    const EntityPtr markerEntity = marker->EntityPtr();
    Ecs::STUB()->SendEvent(SelectCampaignLocationEvent(target, false, true, isTutorial));
    // Removing the marker makes the move happen once; otherwise each opening of the menu would
    // repeat it. It is removed after the event is sent, through the entity handle taken
    // beforehand.
    markerEntity->RemoveIfPresent<NewLocationUnlockedComponent>();
}

void MainMenuUISystem::UpdateDailyQuest(int32_t locationNumber) {
    MainMenuController* controller = GetMainMenuController();
    if (!controller) return;
    for (const auto& quest : Ecs::NodesOf<DailyQuestNode>()) {
        const auto& data = quest->Get<DailyQuestComponent>();
        if (data.LocationNumber != locationNumber) continue;
        std::string sprite;
        // A reward that cannot be read is logged and must not stop the rest of the menu from being
        // filled. The sprite id is copied out because the item is local to this block.
        try {
            const EntityPtr item = Injection::CONFIG_SERVICE
                                       ? Injection::CONFIG_SERVICE->ReadEntity(data.RewardPath)
                                       : OstrumEcs::EcsConfigService::Current().ReadEntity(data.RewardPath);
            if (const auto* s = item ? item->Get<SpriteComponent>() : nullptr) sprite = s->SpriteId;
        } catch (const std::exception& e) {
            Platform::Log::Error("The daily quest's reward \"" + data.RewardPath + "\" cannot be read: " + e.what());
        }
        controller->SetDailyQuestReward(sprite);
        return;
    }
    // Reached only when no quest matches the location, so a reward left from the previous location
    // is taken off.
    controller->ClearDailyReward();
}

} // namespace Brevane
