/*
 * Turns the main menu's clicks into battles, ECS events, purchases and saved settings, and passes
 * the menu system's display calls on to the view. Start subscribes once; after that the handlers
 * look up the hero, user and currency at the moment of the click, so no entity is cached here.
 * Arrow clicks do not touch the view: they send an event that the menu system answers through
 * SetLocationWithAnimation. The difficulty field is shared state, written when the menu is filled
 * or the difficulty is switched and read when a campaign starts.
 */
#include "ui/screens/main_menu_controller.h"

#include <exception>
#include <string>
#include <utility>

#include "interfaces/api/cloud_saving.h"
#include "interfaces/api/game_apis.h"
#include "interfaces/api/progress_api.h"
#include "interfaces/injection.h"
#include "battle/battle_config.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/engine/random_util.h"
#include "items/item_events.h"
#include "items/ownership_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_events.h"
#include "meta/campaign_location_definer.h"
#include "meta/campaign_scaling_config.h"
#include "meta/campaign_system.h"
#include "meta/hero_components.h"
#include "meta/hero_selection_system.h"
#include "platform/log.h"
#include "presentation/screen_events.h"
#include "registry/nodes/ui_screens.h"
#include "tutorial/tutorial_continue_system.h"
#include "meta/tutorial_events.h"
#include "meta/tutorial_progress_components.h"
#include "ui/screens/main_menu_ui_system.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

// Logs the miss itself, so callers only test for null and return without a second message. The
// text in what names the action in that log line.
EntityPtr Hero(const char* what) {
    EntityPtr hero = HeroSelectionSystem::SelectedHero();
    if (!hero) Platform::Log::Error(std::string("The main menu has no selected hero: ") + what + " does nothing");
    return hero;
}

} // namespace

void MainMenuController::Start() {
    // Without this guard a second run would add the listeners again, and one difficulty click
    // would then advance two steps. The flag is set before the view is looked up, so a run that
    // finds no view also counts as wired and is not retried.
    if (*wired_) return;
    *wired_ = true;
    MainMenuView* view = mainMenuView.Get();
    if (!view) {
        Platform::Log::Error("The main menu controller has no view");
        return;
    }
    // Second half of a location change: the event first animates the picture, and the view raises
    // this signal when the new location's price, lock and buttons can be filled in.
    view->OnReadyToChangeLocation.AddListener([] { MainMenuUISystem::SelectLocationInstantly(); });
    view->OnTutorialSelect.AddListener([this](int32_t level) { StartSpecificTutorial(level); });
    view->OnCampaignSelect.AddListener([this] { StartGame(); });
    view->OnEquipmentClick.AddListener([this] { OpenEquipment(); });
    view->OnSettingsClick.AddListener([this] { ShowSettings(); });
    view->OnLeftArrowClick.AddListener([this] { ChangeLocation(-1); });
    view->OnRightArrowClick.AddListener([this] { ChangeLocation(+1); });
    view->OnBuyButtonClick.AddListener([this] { BuyLocationIfPossible(); });
    view->OnDifficultyClick.AddListener([this] { SwitchDifficulty(); });
}

// A missing component counts as zero. With three battle paths a progress of 2 fails 2 >= 3 and a
// progress of 3 passes; without a tutorial component 0 >= 0 passes even when no progress exists.
// The menu system calls this too, to choose between the tutorial and the campaign look.
bool MainMenuController::IsTutorialPassed(const OstrumEcs::Entity& hero) {
    const auto* tutorial = hero.Get<HeroTutorialComponent>();
    const auto* progress = hero.Get<HeroTutorialProgressComponent>();
    const auto count = tutorial ? static_cast<int64_t>(tutorial->TutorialBattleConfigPaths.size()) : 0;
    return (progress ? progress->Progress : 0) >= count;
}

void MainMenuController::StartGame() {
    const EntityPtr hero = Hero("the campaign button");
    if (!hero) return;
    if (IsTutorialPassed(*hero)) StartCampaign();
    else ContinueTutorial();
}

void MainMenuController::ContinueTutorial() {
    const EntityPtr hero = Hero("the tutorial");
    if (!hero) return;
    UI::TutorialContinueSystem::LoadTutorialBattle(*hero, UI::TutorialContinueSystem::NextBattleIndex(*hero));
}

// The level is the zero-based index of the clicked tutorial button, given to the same loader that
// ContinueTutorial calls with a computed index.
void MainMenuController::StartSpecificTutorial(int32_t level) {
    const EntityPtr hero = Hero("the tutorial");
    if (!hero) return;
    UI::TutorialContinueSystem::LoadTutorialBattle(*hero, level);
}

void MainMenuController::StartCampaign() {
    const EntityPtr hero = Hero("the campaign button");
    if (!hero) return;
    const auto* campaign = hero->Get<CampaignComponent>();
    if (!campaign) {
        Platform::Log::Error("The selected hero has no campaign: none starts");
        return;
    }
    // The difficulty comes from the field, not from storage, so a saved choice takes effect only
    // after the menu system has passed it through SetDifficulty.
    CampaignSystem::StartRun(campaign, CampaignSystem::GetOrCreateSelectedLocationCampaign().LocationNumber, difficulty);
}

// The sum is not limited here: from location 0 a delta of -1 asks for -1, which the menu system
// logs and shows as location 0.
void MainMenuController::ChangeLocation(int32_t delta) {
    const int32_t current = CampaignSystem::GetOrCreateSelectedLocationCampaign().LocationNumber;
    Ecs::STUB()->SendEvent(SelectCampaignLocationEvent(current + delta, false, false, false));
}

void MainMenuController::BuyLocationIfPossible() {
    const EntityPtr hero = Hero("the buy button");
    const auto user = Ecs::FirstNode<Nodes::TopPanelSystem_SelfUserNode>();
    const auto hard = Ecs::FirstNode<Nodes::TopPanelSystem_SelfHardCurrencyNode>();
    if (!hero || !user || !hard) {
        // A missing hero was already logged by Hero, so only the other two cases are reported
        // here.
        if (hero) Platform::Log::Error("The buy button finds no user or hard currency: nothing is bought");
        return;
    }
    const auto* campaign = hero->Get<CampaignComponent>();
    if (!campaign) {
        Platform::Log::Error("The selected hero has no campaign: nothing is bought");
        return;
    }
    const int32_t n = CampaignSystem::GetOrCreateSelectedLocationCampaign().LocationNumber;
    auto& progress = user->Get<CampaignProgressComponent>();
    const auto location = CampaignLocationDefiner::GetCampaignLocation(n, &progress, *campaign);
    // Every check comes before the first change, so a purchase that is turned down leaves the
    // progress, the currency and the view as they were.
    if (!location) return;
    const int64_t price = location->Price;
    // A balance equal to the price is enough: with 100 held and a price of 100 the purchase goes
    // on and a change of -100 is sent.
    if (hard->Get<CountComponent>().Count < price) return;
    progress.UnlockedLocations.push_back(n);
    hard->EntityPtr()->SendEvent(ChangeCountEvent(-price));
    if (auto* view = mainMenuView.Get()) view->SetButton(false);
    // The saver is not told which location was bought, unlike the cloud summary below, so the list
    // has to be extended before this call.
    if (Injection::PROGRESS_SAVER) Injection::PROGRESS_SAVER->SaveCampaignProgress();
    else Platform::Log::Error("No progress saver: the bought location is not stored");
    if (Injection::CLOUD_SAVING) Injection::CLOUD_SAVING->AddUnlockedLocation(n);
    else Platform::Log::Error("No cloud saving: the bought location is not in the summary");
    if (Injection::GAME_ANALYTICS) Injection::GAME_ANALYTICS->BuyLocation(n);
}

void MainMenuController::SwitchDifficulty() {
    const auto scaling = CampaignScalingConfig::INSTANCE();
    const int32_t count = scaling ? scaling->DifficultiesCount : 0;
    if (!scaling) Platform::Log::Error("No campaign scaling: the difficulty stays at 0");
    // Difficulties run from 0 to count inclusive, then wrap. With a count of 2 the clicks give 1,
    // 2, 0; with a count of 0 the value stays 0.
    difficulty = difficulty + 1 > count ? 0 : difficulty + 1;
    if (Injection::PROGRESS_SAVER) Injection::PROGRESS_SAVER->SetSelectedDifficulty(difficulty);
    else Platform::Log::Error("No progress saver: the difficulty is not stored");
    SetDifficulty(count, difficulty, true);
}

// Stores the value even when there is no view, because StartCampaign reads it. Nothing is saved
// here; only SwitchDifficulty writes the player's choice, so filling the menu cannot overwrite it.
void MainMenuController::SetDifficulty(int32_t maximum, int32_t current, bool isVisible) {
    difficulty = current;
    float bonus = 0.0f;
    const auto scaling = CampaignScalingConfig::INSTANCE();
    const auto* bonuses = scaling ? &scaling->BonusRewardPerDifficultyView : nullptr;
    // The bonus list is indexed by difficulty, with entry 0 for difficulty 0. The sign is tested
    // first because a negative value cast to size_t would become a huge index.
    if (bonuses && difficulty >= 0 && static_cast<std::size_t>(difficulty) < bonuses->size())
        bonus = (*bonuses)[static_cast<std::size_t>(difficulty)];
    else
        Platform::Log::Error("No bonus reward is configured for difficulty " + std::to_string(difficulty) +
                             ": the menu shows +0%");
    if (auto* view = mainMenuView.Get()) view->SetDifficulty(maximum, difficulty, isVisible, bonus);
}

void MainMenuController::ShowSettings() { Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::SETTINGS)); }

void MainMenuController::OpenEquipment() { Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::EQUIP)); }

void MainMenuController::SetDailyQuestBadge(int32_t count) {
    if (auto* view = mainMenuView.Get()) view->SetDailyQuestBadge(count);
}

void MainMenuController::SetLocation(Backgrounds background, bool isLocked, int32_t userKeysCount,
                                     int32_t keysCountToOpen, bool isFirst, bool isLast, int32_t price,
                                     bool isEnoughHard) {
    if (auto* view = mainMenuView.Get())
        view->SetLocation(background, isLocked, userKeysCount, keysCountToOpen, isFirst, isLast, price, isEnoughHard);
}

void MainMenuController::SetLocationWithAnimation(bool isLeft, Backgrounds background, bool isNewLocation) {
    if (auto* view = mainMenuView.Get()) view->StartLocationChange(isLeft, background, isNewLocation);
}

void MainMenuController::SetDailyQuestReward(const std::string& spriteId) {
    if (auto* view = mainMenuView.Get()) view->SetDailyQuestReward(spriteId);
}

void MainMenuController::ClearDailyReward() {
    if (auto* view = mainMenuView.Get()) view->ClearDailyReward();
}

// Switches a separately assigned object rather than the view, so it works even when the view
// reference is empty.
void MainMenuController::SetScreenActive(bool isActive) {
    if (auto* o = objectToToggle.Get()) o->SetActive(isActive);
}

} // namespace Brevane
