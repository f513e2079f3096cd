#include "app/campaign_menu_stand_in.h"

#include <exception>
#include <utility>

#include "app/api/game_apis.h"
#include "app/injection.h"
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
#include "ui/screens/screen_components.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

std::shared_ptr<const BattleConfig> ReadBattle(const std::string& path) {
    try {
        return OstrumEcs::EcsConfigService::Current().GetConfig<BattleConfig>(path);
    } catch (const std::exception& e) {
        Platform::Log::Error("The campaign battle \"" + path + "\" cannot be read: " + e.what());
        return nullptr;
    }
}

// The run's location for a menu location: one of the hero's choices for it, 0 without any.
int32_t DrawLocation(int32_t menuLocation) {
    const EntityPtr hero = HeroSelectionSystem::SelectedHero();
    const auto* campaign = hero ? hero->Get<CampaignComponent>() : nullptr;
    if (!campaign) return 0;
    const auto choices = campaign->RandomLocation.find(menuLocation);
    if (choices == campaign->RandomLocation.end()) return 0;
    return RandomUtil::GetRandomElement(choices->second);
}

bool IsShown(ScreenTypes type) {
    for (const auto& node : Ecs::NodesOf<Nodes::ScreenSystem_ActiveScreenNode>())
        if (node->Get<ScreenComponent>().ScreenType == type) return true;
    return false;
}

bool Exists(ScreenTypes type) {
    for (const auto& node : Ecs::NodesOf<Nodes::ScreenSystem_ScreenNode>())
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

} // namespace

bool CampaignMenuStandIn::StartRun(int32_t menuLocation, int32_t difficulty) {
    CreateCampaignEvent create(DrawLocation(menuLocation), difficulty);
    Ecs::STUB()->SendEvent(create);
    if (!create.Campaign) {
        Platform::Log::Error("No campaign run started at location " + std::to_string(menuLocation));
        return false;
    }
    const std::string path = create.Campaign->Get<CampaignSelectedLevelComponent>().SelectedLevelBattlePath;
    std::shared_ptr<const BattleConfig> battle = ReadBattle(path);
    if (!battle) {
        Ecs::STUB()->SendEvent(EndCampaignEvent{});
        return false;
    }
    Ecs::STUB()->SendEvent(SelectCampaignLevelEvent(path));
    Ecs::STUB()->SendEvent(LoadCampaignBattleEvent(0, std::move(battle)));
    return true;
}

CampaignMenuStandIn::AfterWin CampaignMenuStandIn::ContinueOrEndRun() {
    const auto campaign = CampaignSystem::Campaign();
    if (!campaign) {
        Platform::Log::Error("A campaign battle was won with no campaign running");
        return AfterWin::NoRun;
    }
    const int32_t level = campaign->Get<LevelComponent>().Level;
    const auto pools = static_cast<int64_t>(campaign->Get<CampaignLevelsPoolComponent>().LevelsPool.size());
    const auto* morale = campaign->GetEntity().Get<CampaignMoraleComponent>();
    if (level >= pools - 1) {
        Ecs::STUB()->SendEvent(EndCampaignEvent{});
        OpenRunsEnd();
        return AfterWin::RunEnded;
    }
    if (morale && morale->Morale < 1) {
        EndRun();
        return AfterWin::RunEnded;
    }
    const auto scaling = CampaignScalingConfig::INSTANCE();
    if (scaling && level <= scaling->LevelUpUntilLevel && level != scaling->PseudoLastBossLevel) {
        Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::PERK_SELECTION));
        // The perk screen hands on by itself, even at once when it has nothing to offer.
        if (IsShown(ScreenTypes::PERK_SELECTION) || IsShown(ScreenTypes::BOSS_SELECTION) ||
            IsShown(ScreenTypes::UNITS_UPGRADE) || IsShown(ScreenTypes::NEW_LOCATION))
            return AfterWin::PerkOffered;
        Platform::Log::Error("No perk screen opened after the win: the run goes on without a perk");
    }
    Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::BOSS_SELECTION));
    return AfterWin::BossChoice;
}

bool CampaignMenuStandIn::ChooseNextBattle() {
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

void CampaignMenuStandIn::LoadChosenBattle(const std::string& battlePath) {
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

void CampaignMenuStandIn::EndRun() {
    Ecs::STUB()->SendEvent(EndCampaignEvent{});
    OpenRunsEnd();
}

void CampaignMenuStandIn::OpenRunsEnd() {
    if (Exists(ScreenTypes::DISINTEGRATION)) {
        Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::DISINTEGRATION));
        return;
    }
    EndBattleSystem::GiveRewardsToPlayer();
    Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::MAIN_MENU));
}

bool CampaignMenuStandIn::CloseSettledRewards() {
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

void CampaignMenuStandIn::Awake() {
    winScreen_ = MakeScreen("CampaignWinScreen", ScreenTypes::CAMPAIGN_WIN);
    loseScreen_ = MakeScreen("CampaignLoseScreen", ScreenTypes::CAMPAIGN_LOSE);
    bossChoiceScreens_ = {MakeScreen("BossSelectionScreen", ScreenTypes::BOSS_SELECTION),
                          MakeScreen("UnitsUpgradeScreen", ScreenTypes::UNITS_UPGRADE),
                          MakeScreen("NewLocationScreen", ScreenTypes::NEW_LOCATION)};
    // As the boss-selection screen will: its choice comes back through the service.
    bossSelection_ = Injection::BOSS_SELECTION_API;
    if (bossSelection_)
        subscription_ = bossSelection_->OnBossSelectedCallback.AddListener([](const std::string& path) { LoadChosenBattle(path); });
    else
        Platform::Log::Error("No boss-selection service is set: campaign runs end after their first battle");
}

void CampaignMenuStandIn::Start() { BeginRun(); }

void CampaignMenuStandIn::BeginRun() {
    ++runsStarted_;
    if (!StartRun(locationNumber, difficulty)) Platform::Log::Error("The menu stays open: no campaign run could start");
}

void CampaignMenuStandIn::Update() {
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
    // The screen closes as the player leaves it, so its next showing is seen afresh.
    const bool win = winScreen_ && winScreen_->Has<ActiveComponent>();
    const bool lose = loseScreen_ && loseScreen_->Has<ActiveComponent>();
    if (win) winScreen_->SendEvent(HideScreenEvent{});
    if (lose) loseScreen_->SendEvent(HideScreenEvent{});
    bool choice = false;
    for (const EntityPtr& screen : bossChoiceScreens_)
        if (screen->Has<ActiveComponent>()) {
            screen->SendEvent(HideScreenEvent{});
            choice = true;
        }
    bool ended = false;
    if (win) {
        const AfterWin after = ContinueOrEndRun();
        ended = after == AfterWin::RunEnded || after == AfterWin::NoRun;
    }
    if (choice && !ended) ended = !ChooseNextBattle();
    if (lose) {
        EndRun();
        ended = true;
    }
    if (ended) restartAt_ = Platform::Time::RealTime() + menuSeconds;
}

void CampaignMenuStandIn::OnDestroy() {
    if (bossSelection_) bossSelection_->OnBossSelectedCallback.RemoveListener(subscription_);
    bossSelection_.reset();
    for (EntityPtr* screen : {&winScreen_, &loseScreen_}) {
        if (*screen && (*screen)->IsRegistered()) Ecs::RemoveEntity(*screen);
        screen->reset();
    }
    for (const EntityPtr& screen : bossChoiceScreens_)
        if (screen->IsRegistered()) Ecs::RemoveEntity(screen);
    bossChoiceScreens_.clear();
}

} // namespace Brevane
