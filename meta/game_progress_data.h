#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/api/campaign_state.h"
#include "items/saved_item_data.h"
#include "interfaces/stored/bool_array.h"
#include "interfaces/stored/date_time.h"
#include "battle/battle_statistics.h"
#include "battle/unit_class.h"
#include "items/calendar_components.h"
#include "items/daily_quest_components.h"
#include "items/item_types.h"
#include "meta/campaign_components.h"

namespace Brevane {

// The stored progress as the loader read it at start-up, shared with the screens that take a
// stored offer once and then drop it from the record. Every field is empty in a new record; a field
// gets a value exactly when its key is stored.
struct GameProgressData {
    std::optional<std::string> SelectedHero;
    std::optional<bool> ContinueCampaignAvailability;
    bool IsFirstCampaignCompleted = false;
    std::optional<int32_t> UserLevel;
    std::optional<int32_t> CurrentCampaignLocation;
    std::optional<int32_t> CurrentCampaignLevel;
    std::optional<int64_t> UserExperience;
    std::optional<int32_t> CurrentCampaignDifficulty;
    std::optional<Ostrum::Utils::BoolArray> DailyRewardsCount;
    std::optional<Utils::DateTime> DailyRewardsLastUpdateTime;
    // The raw stored value: a number outside the known states is kept as it is.
    std::optional<CampaignState> CurrentCampaignState;
    std::optional<UnitClass> UnitToUpgrade;
    std::optional<std::vector<int32_t>> UnlockedLocations;
    std::optional<std::vector<std::string>> LeveledUpHeroes;
    std::optional<std::vector<std::string>> NewItems;
    // Paths of the battles the boss selection offered when the game stopped; none once shown.
    std::optional<std::vector<std::string>> CurrentRandomedBattles;
    // Paths of the perks on offer when the game stopped; none once shown.
    std::optional<std::vector<std::string>> CurrentRandomedPerks;
    std::optional<std::vector<std::string>> PassedCampaignLevels;
    std::optional<std::vector<SavedItemData>> UserHeroes;
    std::optional<std::vector<SavedItemData>> UserItems;
    // Hero path to the things that hero carries outside the user's group.
    std::optional<std::map<std::string, std::vector<SavedItemData>>> HeroesItems;
    std::optional<std::vector<SavedItemData>> RewardItems;
    std::optional<std::vector<SavedItemData>> CampaignPerks;
    std::optional<std::vector<DailyQuestData>> DailyQuests;
    std::optional<std::map<Rarity, DailyQuestTimerData>> DailyQuestsTimers;
    std::optional<std::map<int32_t, int32_t>> CampaignRepeatProgress;
    std::optional<std::map<std::string, int32_t>> HeroesTutorialProgress;
    std::optional<ActualCampaignDataComponent> ActualCampaign;
    std::optional<std::map<std::string, std::vector<std::string>>> HeroesBuilds;
    std::optional<CampaignStatisticsComponent> CampaignStatistics;
    std::optional<BattleStatisticsComponent> BattleStatistics;
    std::optional<CalendarStateComponent> CalendarState;
    std::optional<CampaignProgressComponent> CampaignProgress;
    // The running campaign's morale when the game stopped; none outside a campaign.
    std::optional<int32_t> CurrentCampaignMorale;
};

} // namespace Brevane
