#include "ui/screens/continue_campaign_screen_system.h"

#include <optional>
#include <utility>
#include <vector>

#include "interfaces/api/game_apis.h"
#include "interfaces/injection.h"
#include "battle/battle_config.h"
#include "battle/end_battle_system.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "items/group_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_events.h"
#include "meta/campaign_system.h"
#include "meta/hero_selection_system.h"
#include "meta/perk_selection_system.h"
#include "platform/log.h"
#include "presentation/screen_events.h"
#include "registry/nodes/ui_screens.h"
#include "skills/skills_utils.h"
#include "ui/screens/campaign_screen_components.h"
#include "ui/screens/continue_campaign_screen.h"
#include "ui/screens/screen_components.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

std::shared_ptr<const BattleConfig> ReadBattle(const std::string& path) {
    try {
        return OstrumEcs::EcsConfigService::Current().GetConfig<BattleConfig>(path);
    } catch (const std::exception& e) {
        Platform::Log::Error("The continue-campaign screen cannot read the battle \"" + path + "\": " + e.what());
        return nullptr;
    }
}

// A run at the location, at difficulty 0 whatever the stored run had; none (logged by the campaign)
// when none could be made.
std::shared_ptr<CampaignSystem::CampaignNode> CreateCampaign(int32_t location) {
    CreateCampaignEvent create(location, 0);
    Ecs::STUB()->SendEvent(create);
    return create.Campaign;
}

int32_t SelectedLocation() { return CampaignSystem::GetOrCreateSelectedLocationCampaign().LocationNumber; }

bool SceneHasScreen() {
    for (const auto& node : Ecs::NodesOf<Nodes::ScreenSystem_ScreenNode>())
        if (node->Get<ScreenComponent>().ScreenType == ScreenTypes::CONTINUE_CAMPAIGN) return true;
    return false;
}

EntityPtr Hero(const char* what) {
    EntityPtr hero = HeroSelectionSystem::SelectedHero();
    if (!hero) Platform::Log::Error(std::string("The continue-campaign screen has no selected hero: ") + what);
    return hero;
}

} // namespace

ContinueCampaignScreenSystem::ContinueCampaignScreenSystem() : perkApi_(Injection::PERK_API) {
    // Nothing offers a reroll yet; a reroll a service answers anyway changes no run.
    if (perkApi_)
        rerollToken_ = perkApi_->OnPerkRerolledCallback.AddListener([](const std::string& path) {
            Platform::Log::Warning("A rerolled perk \"" + path + "\" came while no reroll is offered: it is ignored");
        });
}

ContinueCampaignScreenSystem::~ContinueCampaignScreenSystem() {
    if (perkApi_) perkApi_->OnPerkRerolledCallback.RemoveListener(rerollToken_);
}

ContinueCampaignScreen* ContinueCampaignScreenSystem::GetActiveScreen() {
    const auto node = Ecs::FirstNode<ActiveScreenNode>();
    return node ? node->Get<ContinueCampaignScreenComponent>().ContinueCampaignScreen.Get() : nullptr;
}

bool ContinueCampaignScreenSystem::OfferStoredRun(std::function<void()> resume) {
    if (!resume || !Ecs::IsSystemRegistered<ContinueCampaignScreenSystem>() || !SceneHasScreen()) return false;
    Ecs::GetSystem<ContinueCampaignScreenSystem>().storedRun_ = std::move(resume);
    Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::CONTINUE_CAMPAIGN));
    return true;
}

std::function<void()> ContinueCampaignScreenSystem::TakeStoredRun() {
    if (!Ecs::IsSystemRegistered<ContinueCampaignScreenSystem>()) return {};
    return std::exchange(Ecs::GetSystem<ContinueCampaignScreenSystem>().storedRun_, {});
}

void ContinueCampaignScreenSystem::ShowScreen(OstrumEcs::NodeAddedEvent&, ActiveScreenNode& node) {
    ContinueCampaignScreen* screen = node.Get<ContinueCampaignScreenComponent>().ContinueCampaignScreen.Get();
    if (!screen) return;
    screen->Show();
    const EntityPtr hero = Hero("it shows no run");
    const auto* run = hero ? hero->Get<ActualCampaignDataComponent>() : nullptr;
    if (hero && (!run || run->TakenBosses.empty()))
        Platform::Log::Warning(std::string("The hero holds ") + (run ? "a stored run without a battle" : "no stored run") +
                               ": no continue is offered, only a new run");
    // A copy: describing a perk may build entities whose handlers touch the hero.
    const std::vector<std::string> perks = run ? run->TakenPerks : std::vector<std::string>{};
    const bool canContinue = run && !run->TakenBosses.empty();
    PerkCardsData cards;
    for (const std::string& path : perks) {
        const EntityPtr perk = OstrumEcs::SkillsUtils::CreateFromRecord(path, "the continue-campaign screen's card");
        if (!perk) continue;
        cards.emplace_back(path, PerkSelectionSystem::GetPerkElementData(perk, hero));
        Ecs::RemoveEntity(perk);
    }
    screen->Fill(cards, canContinue);
}

void ContinueCampaignScreenSystem::HideScreen(OstrumEcs::NodeRemoveEvent&, ActiveScreenNode& node) {
    if (ContinueCampaignScreen* screen = node.Get<ContinueCampaignScreenComponent>().ContinueCampaignScreen.Get())
        screen->Hide();
}

void ContinueCampaignScreenSystem::UpdatePrice(ChangeCountEvent&, SelfGoldNode&) {
    // No reroll is offered, so no price follows the player's gold.
    (void)GetActiveScreen();
}

void ContinueCampaignScreenSystem::ContinueCampaign() {
    const EntityPtr hero = Hero("the run does not continue");
    if (!hero) return;
    if (const std::function<void()> resume = TakeStoredRun()) {
        // The saver and the perk offer read the first holder of a run: the hero's copy would stand
        // for the campaign's own, whose party changes as the run goes on.
        hero->RemoveIfPresent<ActualCampaignDataComponent>();
        if (!CampaignSystem::Campaign()) {
            Platform::Log::Error("The run brought back at start-up has ended meanwhile: it does not continue");
            return;
        }
        resume();
        return;
    }
    const auto* stored = hero->Get<ActualCampaignDataComponent>();
    if (!stored || stored->TakenBosses.empty()) {
        Platform::Log::Error("The hero holds no stored run with a battle: the run does not continue");
        return;
    }
    // Copies: the new run's creation and its events may touch the hero's components.
    const std::vector<std::string> bosses = stored->TakenBosses;
    const std::vector<std::string> perks = stored->TakenPerks;
    const auto group = hero->GetShared<UnitGroupComponent>();
    const auto campaign = CreateCampaign(SelectedLocation());
    if (!campaign) return;
    // The run lives on its campaign from here; a copy left on the hero would be saved in its place.
    hero->RemoveIfPresent<ActualCampaignDataComponent>();
    for (std::size_t i = 0; i + 1 < bosses.size(); ++i) CampaignSystem::MarkLevelAsSelected(bosses[i]);
    for (const std::string& path : perks) {
        if (!group) {
            Platform::Log::Error("The hero has no item group: the stored perk \"" + path + "\" is not given");
            continue;
        }
        const EntityPtr perk = OstrumEcs::SkillsUtils::CreateFromRecord(path, "a stored perk of the run");
        if (!perk) continue;
        perk->SendEvent(GiveEvent(group, hero));
        perk->SendEvent(EquipEvent(group, std::nullopt));
    }
    Ecs::STUB()->SendEvent(SelectCampaignLevelEvent(bosses.back(), true));
    const std::string path = campaign->Get<CampaignSelectedLevelComponent>().SelectedLevelBattlePath;
    std::shared_ptr<const BattleConfig> battle = ReadBattle(path);
    if (!battle) {
        Ecs::STUB()->SendEvent(EndCampaignEvent{});
        return;
    }
    Ecs::STUB()->SendEvent(LoadCampaignBattleEvent(static_cast<int32_t>(bosses.size()) - 1, std::move(battle)));
}

void ContinueCampaignScreenSystem::RestartCampaign() {
    const EntityPtr hero = Hero("no new run starts");
    if (!hero) return;
    int32_t location = SelectedLocation();
    if (TakeStoredRun()) {
        // The run brought back at start-up is given up: what it won is the player's, as at a run's
        // end (equipment still waits for the disintegration screen), and the new run starts where
        // it was played.
        if (const auto stopped = CampaignSystem::Campaign()) {
            if (const auto* place = stopped->GetEntity().Get<CurrentLocationComponent>()) location = place->LocationNumber;
            EndBattleSystem::GiveRewardsToPlayer();
        }
    }
    const auto campaign = CreateCampaign(location);
    if (!campaign) return;
    const std::string path = campaign->Get<CampaignSelectedLevelComponent>().SelectedLevelBattlePath;
    std::shared_ptr<const BattleConfig> battle = ReadBattle(path);
    hero->RemoveIfPresent<ActualCampaignDataComponent>();
    if (!battle) {
        // No run is left behind without its first battle.
        Ecs::STUB()->SendEvent(EndCampaignEvent{});
        return;
    }
    Ecs::STUB()->SendEvent(SelectCampaignLevelEvent(path, false));
    Ecs::STUB()->SendEvent(LoadCampaignBattleEvent(0, std::move(battle)));
}

} // namespace Brevane
