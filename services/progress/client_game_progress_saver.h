#pragma once
#include <memory>
#include <string>

#include "battle/unit_class.h"
#include "interfaces/api/progress_api.h"
#include "meta/progress_keys.h"

namespace Brevane {

// The local progress saver: reads the current entities and writes them under the stored-progress
// keys. An operation whose source entity is missing (and that has no delete rule for that case)
// writes nothing and logs why, so a fault upstream never overwrites a good save with a partial one.
//
// Its saves are asked of the settings store for the frame's end, so the changes of one frame reach
// the disk in one write; a save that fails is logged and shown once through the error overlay.
class ClientGameProgressSaver final : public IGameProgressSaver, public GameProgressSlots {
public:
    static constexpr const char* SAVE_FAILED_KEY = "errors.save-fail";

    // Listens to the settings store's save results.
    ClientGameProgressSaver();
    std::shared_ptr<HeroesBuildsMap> HeroesBuilds() const override;
    void SaveCampaignState(CampaignState state) override;
    void SaveCampaignContinueAvailability() override;
    void SaveTutorialProgress() override;
    void SaveCampaignProgress() override;
    void SaveFirstCampaignAsCompleted() override;
    void SaveItems() override;
    void SaveUserExperienceAndLevel() override;
    void SaveHeroesExperienceAndLevel() override;
    void SaveHeroSelection() override;
    void SaveCurrentCampaign() override;
    void SaveCurrentMorale() override;
    void SaveCurrentCampaignPerks() override;
    void SaveCurrentCampaignBattles() override;
    void SavePerks() override;
    void SaveCampaignStats() override;
    void SaveBattleStats() override;
    void SaveLeveledUpHeroes(const OstrumEcs::EntityPtr& except) override;
    void SaveDailyQuests() override;
    void SaveCalendarState() override;
    void Clear() override;
    void SaveItemsWithNewMark() override;
    void SaveActualCampaign() override;
    void SaveUnitToUpgrade(UnitClass unitClass) override;
    void SaveCampaignRepeatProgress() override;
    void SaveHeroItemBuild(const std::string& heroPath) override;
    void SaveDailyRewardState() override;
    void SetSelectedDifficulty(int32_t difficulty) override;

private:
    // Writes the new-mark list without the explicit save (SaveItems saves once for both).
    void WriteItemsWithNewMark();
};

} // namespace Brevane
