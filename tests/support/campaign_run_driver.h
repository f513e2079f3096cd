#pragma once
// The campaign screens as a player passes them: a run started from the menu as its campaign button
// starts one, after each win the win screen's own buttons (its menu button when the run's morale is
// spent before its last battle, else its next button, which ends the run after the last battle or
// opens the perk screen or the boss choice), the boss choice taking the first battle offered, after
// a loss the lose screen's next button (the end of the run), then the disintegration screen closed a
// moment after its playback, and a new run once the menu has shown for a moment. Tests that follow
// whole runs place this driver; screens "Main" lacks are stood for by entities of its own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/api/game_apis.h"
#include "tests/support/campaign_runs.h"
#include "ecs/entity.h"
#include "platform/scene_object.h"
#include "platform/signal.h"

namespace TestSupport {
using namespace Brevane;

// The lose and boss-choice screens it stands for are screen entities of their own, so the game
// reaches it as it will reach those screens; the win screen is left by its buttons, and the
// units-upgrade and new-location screens the perk screen may hand on to are passed with a tap where
// "Main" has them, else stood for too.
class CampaignRunDriver : public Platform::BehaviourOf<CampaignRunDriver> {
public:
    int32_t locationNumber = 0;
    int32_t difficulty = 0;
    // Real time the main menu shows between two runs.
    float menuSeconds = 2.0f;
    // Real time the disintegration screen stays once its playback has ended, before it closes.
    float rewardsSeconds = 1.5f;

    // The main menu's start, as "Main"'s stand-in makes it.
    static bool StartRun(int32_t menuLocation, int32_t difficulty);
    // Leaves the shown win screen once its rewards are in, as a player would: by the menu button when
    // the run's morale is spent before its last battle, else by the next button. True when the run
    // ended.
    static bool LeaveWinScreen();
    // The boss choice: the first battle of the next offer, chosen through the boss-selection
    // service. False (logged, the run ended) when there is none to choose.
    static bool ChooseNextBattle();
    // The boss choice's answer: the chosen battle selected and loaded at the campaign's new level.
    static void LoadChosenBattle(const std::string& battlePath);
    // The run's end as the campaign screens end it: the campaign ended, then the disintegration
    // screen settles what the run left (it hands over to the main menu).
    static void EndRun();
    // The disintegration screen after a run; without one in the scene the pending rewards are given
    // as they are and the main menu opens.
    static void OpenRunsEnd();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    const OstrumEcs::EntityPtr& LoseScreen() const { return loseScreen_; }
    int RunsStarted() const { return runsStarted_; }

private:
    void BeginRun();

    OstrumEcs::EntityPtr loseScreen_;
    // The boss choice and the screens the perk screen hands on to before it; all lead to the boss
    // choice until they exist.
    std::vector<OstrumEcs::EntityPtr> bossChoiceScreens_;
    // Closes a disintegration screen whose playback has ended, as its close button would.
    bool CloseSettledRewards();

    float restartAt_ = -1.0f;
    float closeAt_ = -1.0f;
    // The shown boss selection screen's card was chosen.
    bool chosen_ = false;
    int runsStarted_ = 0;
    std::shared_ptr<IBossSelectionApi> bossSelection_;
    Platform::Signal<const std::string&>::Token subscription_ = 0;
};

} // namespace TestSupport

#include <exception>
#include <utility>

#include "battle/unit_class.h"
#include "interfaces/api/game_apis.h"
#include "interfaces/injection.h"
#include "battle/battle_config.h"
#include "battle/end_battle_system.h"
#include "battle/unit_state_markers.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/engine/random_util.h"
#include "meta/campaign_components.h"
#include "meta/campaign_config.h"
#include "meta/campaign_scaling_config.h"
#include "meta/campaign_events.h"
#include "meta/campaign_screen_events.h"
#include "meta/campaign_system.h"
#include "meta/hero_selection_system.h"
#include "meta/level_components.h"
#include "meta/morale_components.h"
#include "platform/log.h"
#include "platform/time.h"
#include "presentation/screen_events.h"
#include "registry/nodes/items.h"
#include "registry/nodes/meta.h"
#include "registry/nodes/ui_screens.h"
#include "items/economy_screen_components.h"
#include "ui/items/disintegration_screen_controller.h"
#include "ui/screens/battle_win_ui_controller.h"
#include "ui/screens/boss_selection_events.h"
#include "ui/screens/campaign_screen_components.h"
#include "ui/screens/screen_components.h"

namespace TestSupport {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace CampaignRunDriverDetail {

std::shared_ptr<const BattleConfig> ReadBattle(const std::string& path) {
    try {
        return OstrumEcs::EcsConfigService::Current().GetConfig<BattleConfig>(path);
    } catch (const std::exception& e) {
        Platform::Log::Error("The campaign battle \"" + path + "\" cannot be read: " + e.what());
        return nullptr;
    }
}

bool IsShown(ScreenTypes type) {
    for (const auto& node : Ecs::NodesOf<Nodes::ScreenSystem_ActiveScreenNode>())
        if (node->Get<ScreenComponent>().ScreenType == type) return true;
    return false;
}

EntityPtr MakeScreen(const char* name, ScreenTypes type) {
    const EntityPtr screen = Ecs::CreateEntity(std::string(name));
    auto component = std::make_shared<ScreenComponent>();
    component->ScreenType = type;
    screen->AddComponent(component);
    return screen;
}

bool HasScreen(ScreenTypes type) {
    for (const auto& screen : Ecs::NodesOf<Nodes::ScreenSystem_ScreenNode>())
        if (screen->Get<ScreenComponent>().ScreenType == type) return true;
    return false;
}

// A tap on the first class the shown units upgrade screen offers, or on the new location
// screen's start button; false while neither is shown.
bool PassBetweenScreens() {
    if (const auto upgrade = Ecs::FirstNode<Nodes::UnitsUpgradeScreenSystem_ActiveScreenNode>()) {
        UI::UnitsUpgradeScreen* screen = upgrade->Get<UnitsUpgradeScreenComponent>().UnitsUpgradeScreen.Get();
        UI::UnitClassSelector* selector = screen ? screen->classSelector.Get() : nullptr;
        const auto cards = selector ? selector->GetItems() : std::vector<std::pair<UnitClass, UI::UnitClassUI*>>{};
        if (!cards.empty()) screen->SelectClass(cards.front().second);
        else Ecs::STUB()->SendEvent(SelectUnitToUpgradeEvent(UnitClass::None));
        return true;
    }
    if (const auto location = Ecs::FirstNode<Nodes::NewLocationScreenSystem_ActiveScreenNode>()) {
        NewLocationScreen* screen = location->Get<NewLocationScreenComponent>().NewLocationScreen.Get();
        if (screen && screen->startButton.Get()) screen->startButton.Get()->Click();
        else Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::BOSS_SELECTION));
        return true;
    }
    return false;
}

} // namespace CampaignRunDriverDetail
using namespace CampaignRunDriverDetail;

inline bool CampaignRunDriver::StartRun(int32_t menuLocation, int32_t difficulty) {
    return TestSupport::CampaignRuns::StartRun(menuLocation, difficulty);
}

inline bool CampaignRunDriver::LeaveWinScreen() {
    const auto shown = Ecs::FirstNode<Nodes::CampaignBattleWinUISystem_ActiveCampaignWinUINode>();
    UI::BattleWinUIController* screen =
        shown ? shown->Get<BattleWinUIControllerComponent>().BattleWinUIController.Get() : nullptr;
    Platform::Button* next = screen ? screen->nextButton.Get() : nullptr;
    if (!next || !next->interactable) return false;
    const auto campaign = CampaignSystem::Campaign();
    const auto* morale = campaign ? campaign->GetEntity().Get<CampaignMoraleComponent>() : nullptr;
    const bool finished =
        campaign && campaign->Get<LevelComponent>().Level >=
                        static_cast<int64_t>(campaign->Get<CampaignLevelsPoolComponent>().LevelsPool.size()) - 1;
    if (morale && morale->Morale < 1 && !finished && screen->menuButton.Get()) screen->menuButton->Click();
    else next->Click();
    return !CampaignSystem::Campaign();
}

inline bool CampaignRunDriver::ChooseNextBattle() {
    const auto campaign = CampaignSystem::Campaign();
    if (!campaign) {
        Platform::Log::Error("The boss choice opened with no campaign running");
        Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::MAIN_MENU));
        return false;
    }
    GetNextCampaignLevelsEvent next;
    Ecs::STUB()->SendEvent(next);
    if (next.ResultBattleConfigPaths.empty()) {
        Platform::Log::Error("The campaign offers no battle for level " +
                             std::to_string(campaign->Get<LevelComponent>().Level + 1) + ": the run ends");
        EndRun();
        return false;
    }
    if (!Injection::BOSS_SELECTION_API) {
        Platform::Log::Error("No boss-selection service is set: the run ends");
        EndRun();
        return false;
    }
    Injection::BOSS_SELECTION_API->SelectBoss(next.ResultBattleConfigPaths.front());
    return true;
}

inline void CampaignRunDriver::LoadChosenBattle(const std::string& battlePath) {
    Ecs::STUB()->SendEvent(SelectCampaignLevelEvent(battlePath));
    const auto campaign = CampaignSystem::Campaign();
    std::shared_ptr<const BattleConfig> battle = ReadBattle(battlePath);
    if (!campaign || !battle) {
        Platform::Log::Error("The chosen battle \"" + battlePath + "\" was not loaded: the run ends");
        EndRun();
        return;
    }
    Ecs::STUB()->SendEvent(LoadCampaignBattleEvent(campaign->Get<LevelComponent>().Level, std::move(battle)));
}

inline void CampaignRunDriver::EndRun() { TestSupport::CampaignRuns::EndRun(); }

inline void CampaignRunDriver::OpenRunsEnd() { TestSupport::CampaignRuns::OpenRunsEnd(); }

inline bool CampaignRunDriver::CloseSettledRewards() {
    const auto shown = Ecs::FirstNode<Nodes::DisintegrationScreenSystem_ActiveScreenNode>();
    if (!shown) {
        closeAt_ = -1.0f;
        return false;
    }
    UI::DisintegrationScreenController* screen =
        shown->Get<DisintegrationScreenControllerComponent>().DisintegrationScreenController.Get();
    const float now = Platform::Time::RealTime();
    if (!screen || !screen->IsPlaybackDone()) closeAt_ = -1.0f;
    else if (closeAt_ < 0.0f) closeAt_ = now + rewardsSeconds;
    else if (now >= closeAt_) {
        closeAt_ = -1.0f;
        screen->Close();
        return false;
    }
    return true;
}

inline void CampaignRunDriver::Awake() {
    // "Main"'s own lose screen, when it has one, is passed as a player passes it: by its next button.
    if (!HasScreen(ScreenTypes::CAMPAIGN_LOSE)) loseScreen_ = MakeScreen("CampaignLoseScreen", ScreenTypes::CAMPAIGN_LOSE);
    bossChoiceScreens_ = {MakeScreen("BossSelectionScreen", ScreenTypes::BOSS_SELECTION)};
    // The units upgrade and new location screens of "Main" are passed as a player passes them.
    for (const auto& [name, type] : {std::pair{"UnitsUpgradeScreen", ScreenTypes::UNITS_UPGRADE},
                                     std::pair{"NewLocationScreen", ScreenTypes::NEW_LOCATION}})
        if (!HasScreen(type)) bossChoiceScreens_.push_back(MakeScreen(name, type));
    // The boss selection system loads the battle that comes back through the service.
    bossSelection_ = Injection::BOSS_SELECTION_API;
    if (!bossSelection_)
        Platform::Log::Error("No boss-selection service is set: campaign runs end after their first battle");
}

inline void CampaignRunDriver::Start() { BeginRun(); }

inline void CampaignRunDriver::BeginRun() {
    ++runsStarted_;
    if (!StartRun(locationNumber, difficulty)) Platform::Log::Error("The menu stays open: no campaign run could start");
}

inline void CampaignRunDriver::Update() {
    // The newcomer watches the run's rewards settle; the menu's pause starts after the screen.
    if (CloseSettledRewards()) {
        if (restartAt_ >= 0.0f) restartAt_ = Platform::Time::RealTime() + menuSeconds;
        return;
    }
    if (restartAt_ >= 0.0f) {
        if (Platform::Time::RealTime() < restartAt_) return;
        restartAt_ = -1.0f;
        BeginRun();
        return;
    }
    if (PassBetweenScreens()) return;
    // The screen closes as the player leaves it, so its next showing is seen afresh.
    const bool lose = loseScreen_ && loseScreen_->Has<ActiveComponent>();
    if (lose) loseScreen_->SendEvent(HideScreenEvent{});
    // The boss selection screen itself: its first card is chosen as a click would choose it.
    if (const auto shown = Ecs::FirstNode<Nodes::BossSelectionSystem_ActiveScreenNode>()) {
        const auto* offer = CampaignSystem::Campaign()
                                ? CampaignSystem::Campaign()->GetEntity().Get<CampaignPossibleBattlesComponent>()
                                : nullptr;
        if (offer && !offer->PossibleBattles.empty() && !chosen_) {
            chosen_ = true;
            Ecs::STUB()->SendEvent(BossSelectedEvent(offer->PossibleBattles.front()));
        }
        return;
    }
    chosen_ = false;
    bool choice = false;
    for (const EntityPtr& screen : bossChoiceScreens_)
        if (screen->Has<ActiveComponent>()) {
            screen->SendEvent(HideScreenEvent{});
            choice = true;
        }
    bool ended = LeaveWinScreen();
    if (choice && !ended) ended = !ChooseNextBattle();
    if (lose) {
        EndRun();
        ended = true;
    } else if (const auto shown = Ecs::FirstNode<Nodes::CampaignBattleLoseUISystem_ActiveCampaignLoseUINode>();
               shown && restartAt_ < 0.0f && !IsShown(ScreenTypes::MAIN_MENU)) {
        Ecs::STUB()->SendEvent(CloseCampaignBattleStatsEvent{});
        ended = true;
    }
    if (ended) restartAt_ = Platform::Time::RealTime() + menuSeconds;
}

inline void CampaignRunDriver::OnDestroy() {
    if (bossSelection_) bossSelection_->OnBossSelectedCallback.RemoveListener(subscription_);
    bossSelection_.reset();
    if (loseScreen_ && loseScreen_->IsRegistered()) Ecs::RemoveEntity(loseScreen_);
    loseScreen_.reset();
    for (const EntityPtr& screen : bossChoiceScreens_)
        if (screen->IsRegistered()) Ecs::RemoveEntity(screen);
    bossChoiceScreens_.clear();
}

} // namespace TestSupport
