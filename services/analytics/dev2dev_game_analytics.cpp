/*
 * Translates the game's analytics calls into the three kinds of report the platform service takes:
 * session marks, numbered tutorial steps and named custom events. Nothing is stored or queued
 * here; a call goes straight to the service, with event names taken from EventNames and details
 * sent as named parameters.
 */
#include "services/analytics/dev2dev_game_analytics.h"

#include "platform/services.h"
#include "services/analytics/event_names.h"

namespace Brevane::Analytics {
namespace {

// Fetched anew at every call, so a service replaced later is picked up without rebuilding this
// object.
Platform::IAnalyticsService& Service() { return Platform::Services::Analytics(); }

void Custom(const char* name, Platform::AnalyticsParameters parameters = {}) { Service().CustomEvent(name, parameters); }

} // namespace

void Dev2DevGameAnalytics::StartSession() { Service().StartSession(); }
void Dev2DevGameAnalytics::EndSession() { Service().EndSession(); }
void Dev2DevGameAnalytics::SetTutorialProgress(int32_t stage) { Service().TutorialStep(stage); }
void Dev2DevGameAnalytics::SetTutorialFinished() { Service().TutorialStep(TUTORIAL_FINISHED_STEP); }

void Dev2DevGameAnalytics::SetTutorialSkipped() {
    Service().TutorialStep(TUTORIAL_STARTED_STEP);
    Service().TutorialStep(TUTORIAL_SKIPPED_STEP);
}

void Dev2DevGameAnalytics::SetTutorialStarted() { Service().TutorialStep(TUTORIAL_STARTED_STEP); }

// A loss goes out as a custom event carrying the stage, so it does not count as a tutorial step
// reached.
void Dev2DevGameAnalytics::LoseInTutorial(int32_t stage) { Custom(EventNames::LOSE_TUTORIAL, {{"stage", stage}}); }

void Dev2DevGameAnalytics::SelectPerk(const std::string& perkPath, const std::vector<std::string>& pool) {
    std::string joined;
    for (const std::string& path : pool) {
        // The comma goes in once there is text before it: {"a", "b"} gives "a,b" and an empty pool
        // gives "". The paths are not escaped, so a comma inside one would read as a separator.
        if (!joined.empty()) joined += ',';
        joined += path;
    }
    Custom(EventNames::SELECT_PERK, {{"perk-path", perkPath}, {"pool", joined}});
}

void Dev2DevGameAnalytics::LoseCampaignBattle(const std::string& bossPath, int32_t difficulty, int32_t campaignLevel) {
    Custom(EventNames::LOSE_CAMPAIGN, {{"boss-path", bossPath}, {"campaign-level", campaignLevel}, {"difficulty", difficulty}});
}

void Dev2DevGameAnalytics::SaveLoadingTrouble(const std::string& text) {
    Custom(EventNames::SAVE_LOADING_TROUBLE, {{"exception", text}});
}

void Dev2DevGameAnalytics::BossSelectedEvent(const std::string& bossPath) {
    Custom(EventNames::BOSS_SELECTED, {{"boss-path", bossPath}});
}

void Dev2DevGameAnalytics::BuyLocation(int32_t locationNumber) {
    Custom(EventNames::BUY_LOCATION, {{"location", locationNumber}});
}

void Dev2DevGameAnalytics::BuyHero(const std::string& heroPath) { Custom(EventNames::BUY_HERO, {{"hero", heroPath}}); }

void Dev2DevGameAnalytics::CloudLoadError() { Custom(EventNames::CLOUD_LOAD_ERROR); }

} // namespace Brevane::Analytics
