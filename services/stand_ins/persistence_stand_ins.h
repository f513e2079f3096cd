#pragma once
// Local stand-ins for the persistence and online services that start-up calls before that
// subsystem exists. Each does the least that lets start-up reach the hand-over to the progress
// loader; the persistence subsystem replaces every one of them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/api/cloud_saving.h"
#include "app/api/game_apis.h"
#include "app/api/progress_api.h"
#include "app/stored/bool_array.h"
#include "items/daily_quest_components.h"
#include "items/calendar_components.h"
#include "platform/scene_object.h"
#include "platform/services.h"

namespace Brevane {

// Stand-in for the progress saver: writes nothing, and keeps what the hero selection and the daily
// reward flags would store; every other operation does nothing.
class GameProgressSaverStandIn : public IGameProgressSaver {
public:
    std::shared_ptr<HeroesBuildsMap> HeroesBuilds() const override { return nullptr; }
    void SaveCampaignState(CampaignState) override {}
    void SaveCampaignContinueAvailability() override {}
    void SaveTutorialProgress() override {}
    void SaveCampaignProgress() override {}
    void SaveFirstCampaignAsCompleted() override {}
    void SaveItems() override {}
    void SaveUserExperienceAndLevel() override {}
    void SaveHeroesExperienceAndLevel() override {}
    // Keeps the configuration path of the selected hero (empty when none is selected).
    void SaveHeroSelection() override;
    const std::vector<std::string>& SavedHeroSelections() const { return savedHeroSelections_; }
    // What one daily-quest save would store; none for a key it would delete.
    struct DailyQuestsSave {
        std::optional<std::map<Rarity, DailyQuestTimerData>> Timers;
        std::optional<std::vector<DailyQuestData>> Quests;
    };
    // Keeps the timers of the daily-quest state entity and one record per open quest.
    void SaveDailyQuests() override;
    const std::vector<DailyQuestsSave>& SavedDailyQuests() const { return savedDailyQuests_; }
    // Keeps the calendar state as it is; none when there is no calendar state (the key would be
    // deleted).
    void SaveCalendarState() override;
    const std::vector<std::optional<CalendarStateComponent>>& SavedCalendarStates() const {
        return savedCalendarStates_;
    }
    void SaveCurrentCampaign() override {}
    void SaveCurrentMorale() override {}
    void SaveCurrentCampaignPerks() override {}
    void SaveCurrentCampaignBattles() override {}
    void SavePerks() override {}
    void SaveCampaignStats() override {}
    void SaveBattleStats() override {}
    void SaveLeveledUpHeroes(const OstrumEcs::EntityPtr&) override {}
    void Clear() override {}
    void SaveActualCampaign() override {}
    void SaveUnitToUpgrade(UnitClass) override {}
    void SaveCampaignRepeatProgress() override {}
    void SaveHeroItemBuild(const std::string&) override {}
    // Keeps the daily reward flags as they are (all off when there is no daily-quest state).
    void SaveDailyRewardState() override;
    const std::vector<Ostrum::Utils::BoolArray>& SavedDailyRewardStates() const { return savedDailyRewardStates_; }
    void SetSelectedDifficulty(int32_t) override {}
    // Keeps nothing of the marks; counts the calls.
    void SaveItemsWithNewMark() override { ++itemsWithNewMarkSaves_; }
    int ItemsWithNewMarkSaves() const { return itemsWithNewMarkSaves_; }

private:
    int itemsWithNewMarkSaves_ = 0;
    std::vector<std::string> savedHeroSelections_;
    std::vector<DailyQuestsSave> savedDailyQuests_;
    std::vector<std::optional<CalendarStateComponent>> savedCalendarStates_;
    std::vector<Ostrum::Utils::BoolArray> savedDailyRewardStates_;
};

} // namespace Brevane
