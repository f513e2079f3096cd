#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/api/game_apis.h"

namespace Brevane::Analytics {

// Hands the game's reports to the platform's analytics service, as session marks, numbered
// tutorial steps and named custom events.
class Dev2DevGameAnalytics final : public IGameAnalytics {
public:
    // The tutorial steps that are no stage of it.
    static constexpr int32_t TUTORIAL_FINISHED_STEP = -2;
    static constexpr int32_t TUTORIAL_STARTED_STEP = -1;
    static constexpr int32_t TUTORIAL_SKIPPED_STEP = 0;

    void StartSession() override;
    void EndSession() override;
    void SetTutorialProgress(int32_t stage) override;
    void SetTutorialFinished() override;
    // Started, then step 0: a skipped tutorial counts as begun.
    void SetTutorialSkipped() override;
    void SetTutorialStarted() override;
    void LoseInTutorial(int32_t stage) override;
    void SelectPerk(const std::string& perkPath, const std::vector<std::string>& pool) override;
    void LoseCampaignBattle(const std::string& bossPath, int32_t difficulty, int32_t campaignLevel) override;
    void SaveLoadingTrouble(const std::string& text) override;
    void BossSelectedEvent(const std::string& bossPath) override;
    void BuyLocation(int32_t locationNumber) override;
    void BuyHero(const std::string& heroPath) override;
    void CloudLoadError() override;
};

} // namespace Brevane::Analytics
