/*
 * Listens to session, tutorial, battle and perk events and passes the matching ones to the
 * analytics service held by Injection. A handler first filters its event, then gathers the details
 * from the ECS world at that moment, and sends one report. Tutorial battle results also depend on
 * the selected hero, which DefaultHeroTutorialProgress checks. When needed data is absent the
 * report is dropped or sent without it, and the game goes on.
 */
#include "services/analytics/game_analytics_system.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/api/game_apis.h"
#include "meta/default_hero_config.h"
#include "interfaces/injection.h"
#include "ecs/ecs.h"
#include "meta/campaign_components.h"
#include "meta/hero_selection_system.h"
#include "meta/level_components.h"
#include "platform/log.h"
#include "registry/nodes/ai.h"
#include "meta/tutorial_progress_components.h"

namespace Brevane::Analytics {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// The locator's analytics service. Without one nothing is reported (said once, not at every event).
IGameAnalytics* Reports() {
    // Static, so the warning is given once per run, whichever handler comes here first. The
    // service itself is looked up at every call, so one set later is used from then on.
    static bool told = false;
    if (!Injection::GAME_ANALYTICS && !told) {
        told = true;
        Platform::Log::Warning("No analytics service is set: game events are not reported");
    }
    // Null when no service is set; the handlers test it before use.
    return Injection::GAME_ANALYTICS.get();
}

// The tutorial progress of the selected hero when it is the default hero; none for another hero
// (only the default hero's tutorial is reported).
std::optional<int32_t> DefaultHeroTutorialProgress() {
    const EntityPtr hero = HeroSelectionSystem::SelectedHero();
    if (!hero) return std::nullopt;
    std::shared_ptr<const DefaultHeroConfig> config;
    // A config that cannot be had costs this one report: the exception is caught here and does not
    // reach the battle's event handling.
    try {
        config = DefaultHeroConfig::INSTANCE();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("No \"default-hero-config\": the tutorial battle is not reported: ") + error.what());
        return std::nullopt;
    }
    // Another hero is an ordinary case and passes without a log line, unlike the default hero
    // without its progress component below.
    if (!config || hero->ConfigPath != config->DefaultHeroConfigPath) return std::nullopt;
    const auto* progress = hero->Get<HeroTutorialProgressComponent>();
    if (!progress) {
        Platform::Log::Error("The default hero has no tutorial progress: the tutorial battle is not reported");
        return std::nullopt;
    }
    return progress->Progress;
}

} // namespace

void GameAnalyticsSystem::StartSession(OstrumEcs::NodeAddedEvent&, SessionNode&) {
    if (IGameAnalytics* reports = Reports()) reports->StartSession();
}

void GameAnalyticsSystem::EndSession(OstrumEcs::NodeRemoveEvent&, SessionNode&) {
    if (IGameAnalytics* reports = Reports()) reports->EndSession();
}

void GameAnalyticsSystem::SetTutorialStart(LoadTutorialBattleEvent& e, OstrumEcs::EntityStubNode&) {
    // Loading a later tutorial battle is no new start; level 0 alone marks the beginning.
    if (e.Level != 0) return;
    if (IGameAnalytics* reports = Reports()) reports->SetTutorialStarted();
}

void GameAnalyticsSystem::SetTutorialSkipped(SetTutorialProgressEvent& e, OstrumEcs::EntityStubNode&) {
    if (e.Progress != TUTORIAL_SKIPPED_PROGRESS) return;
    if (IGameAnalytics* reports = Reports()) reports->SetTutorialSkipped();
}

void GameAnalyticsSystem::SetTutorial(EndBattleEvent& e, TutorialBattleFieldNode&) {
    // Taken before the win check, so even a lost battle can bring up the warning about a missing
    // service.
    IGameAnalytics* reports = Reports();
    if (!e.IsWin || !reports) return;
    const std::optional<int32_t> progress = DefaultHeroTutorialProgress();
    if (!progress) return;
    // The report carries the progress the hero holds when this handler runs, so its order against
    // whatever changes that progress matters. With progress 2 step 2 is reported; with 4 the
    // finished mark is sent instead.
    if (*progress == TUTORIAL_FINISHED_PROGRESS)
        reports->SetTutorialFinished();
    else
        reports->SetTutorialProgress(*progress);
}

void GameAnalyticsSystem::SetLoseTutorial(EndBattleEvent& e, TutorialBattleFieldNode&) {
    IGameAnalytics* reports = Reports();
    if (e.IsWin || !reports) return;
    if (const std::optional<int32_t> progress = DefaultHeroTutorialProgress()) reports->LoseInTutorial(*progress);
}

void GameAnalyticsSystem::SetLoseBattle(EndBattleEvent& e, CampaignBattleFieldNode&) {
    IGameAnalytics* reports = Reports();
    if (e.IsWin || !reports) return;
    // The difficulty and level come from the campaign, so without one there is nothing useful to
    // report. A missing boss costs only its path.
    const auto campaign = Ecs::FirstNode<Nodes::CampaignSystem_CampaignNode>();
    if (!campaign) {
        Platform::Log::Error("A campaign battle was lost without a campaign: the loss is not reported");
        return;
    }
    const auto boss = Ecs::FirstNode<Nodes::AISystem_ActiveBossNode>();
    std::string bossPath;
    if (boss)
        bossPath = boss->GetEntity().ConfigPath.value_or("");
    else
        Platform::Log::Error("A campaign battle was lost without an active boss: the loss is reported without it");
    const int32_t difficulty = campaign->Get<CampaignDifficultyComponent>().Difficulty;
    const int32_t level = campaign->Get<LevelComponent>().Level;
    reports->LoseCampaignBattle(bossPath, difficulty, level);
}

void GameAnalyticsSystem::SetSelectedPerk(PerkSelectedEvent& e, OstrumEcs::EntityStubNode&) {
    IGameAnalytics* reports = Reports();
    if (!reports) return;
    // The pool is read from the reward perk nodes that exist now, so this has to run before they
    // are removed. A perk without a config path still takes a place, as an empty string.
    std::vector<std::string> pool;
    for (const auto& node : Ecs::NodesOf<Nodes::PerkSelectionSystem_RewardPerkNode>())
        pool.push_back(node->GetEntity().ConfigPath.value_or(""));
    reports->SelectPerk(e.PerkConfigPath, pool);
}

} // namespace Brevane::Analytics
