/*
 * Binds each stored progress value to three things at once: the string it is stored under, its
 * value type and the wrapper that carries it. Plain numbers, flags, times and texts have wrappers
 * of their own, while structured values go through the general YAML wrapper or the one for item
 * lists. A stored value is reached only under the same string and in the same form, so a change to
 * either here also concerns the progress players already have.
 */
#pragma once
// The settings keys of the stored progress, one typed wrapper each. The saver writes through
// them and the loader reads through the same ones, so a key's name and stored form live here only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "interfaces/api/campaign_state.h"
#include "interfaces/api/progress_api.h"
#include "items/saved_item_data.h"
#include "interfaces/stored/prefs_wrappers.h"
#include "battle/battle_statistics.h"
#include "battle/unit_class.h"
#include "items/calendar_components.h"
#include "items/daily_quest_components.h"
#include "items/item_types.h"
#include "meta/campaign_components.h"
#include "items/saved_items_text.h"

namespace Brevane {

// Only aliases and static constants, so no instance is needed; `static inline` gives the whole
// program one object for each key without a definition in a source file. The string, not the
// constant's name, identifies the stored value: PASSED_LEVELS can be renamed freely, but changing
// "PassedCampaignLevels" would leave the value stored under it unread.
struct GameProgressSlots {
    template <class T> using Yaml = Utils::PlayerPrefsWrappers::YamlPrefsWrapper<T>;
    // The possession lists: saved as often as anything the player owns changes, so written lean.
    template <class T> using ItemsYaml = SavedItemsText::Wrapper<T>;
    using Int = Utils::PlayerPrefsWrappers::IntPrefsWrapper;
    using Bool = Utils::PlayerPrefsWrappers::BoolPrefsWrapper;
    using Long = Utils::PlayerPrefsWrappers::LongPrefsWrapper;
    using Text = Utils::PlayerPrefsWrappers::StringPrefsWrapper;
    using Flags = Utils::PlayerPrefsWrappers::BoolArrayPrefsWrapper;
    using Time = Utils::PlayerPrefsWrappers::DateTimeWrapper;
    // Each enum gets a wrapper type of its own, so the CampaignState key and the UnitClass key
    // below are not interchangeable.
    template <class E> using Enum = Utils::PlayerPrefsWrappers::EnumPrefsWrapper<E>;

    using SavedItems = std::vector<SavedItemData>;
    using Paths = std::vector<std::string>;

    static inline const Text SELECTED_HERO{"SelectedHero"};
    static inline const Int CAMPAIGN_CURRENT_LOCATION{"CampaignCurrentLocation"};
    static inline const Int CAMPAIGN_CURRENT_LEVEL{"CampaignCurrentLevel"};
    static inline const Int CAMPAIGN_CURRENT_MORALE{"CampaignCurrentMorale"};
    static inline const Int USER_LEVEL{"UserLevel"};
    static inline const Int SELECTED_DIFFICULTY{"SelectedDifficulty"};
    // An array of flags despite the "Count" in its key, so it cannot be read as a number through
    // Int.
    static inline const Flags REACHED_DAILY_REWARD{"DailyRewardCount"};
    static inline const Time DAILY_REWARD_LAST_UPDATE_TIME{"DailyRewardUpdateTime"};
    // Long, as the heroes' experience below is int64_t: a total above 2147483647 would not fit the
    // int32_t used for levels.
    static inline const Long USER_EXP{"UserExperience"};
    static inline const Bool IS_FIRST_CAMPAIGN_COMPLETED{"IsFirstCampaignCompleted"};
    static inline const Bool CONTINUE_CAMPAIGN_AVAILABILITY{"ContinueCampaignAvailability"};
    // Kept under a key apart from SELECTED_DIFFICULTY, so writing one leaves the other as it was.
    static inline const Int CAMPAIGN_CURRENT_DIFFICULTY{"CampaignCurrentDifficulty"};
    static inline const Enum<CampaignState> CAMPAIGN_STATE{"CampaignState"};
    static inline const Yaml<CampaignProgressComponent> CAMPAIGN_PROGRESS{"CampaignProgress"};
    static inline const Yaml<std::map<int32_t, int32_t>> REPEAT_PROGRESS{"RepeatProgress"};
    static inline const Yaml<std::map<std::string, int32_t>> TUTORIAL_PROGRESS{"TutorialProgress"};
    static inline const Yaml<std::map<std::string, int32_t>> HEROES_LEVEL{"HeroesLevel"};
    static inline const Yaml<std::map<std::string, int64_t>> HEROES_EXP{"HeroesExperience"};
    static inline const Yaml<HeroesBuildsMap> HEROES_BUILDS{"HeroesBuilds"};
    static inline const ItemsYaml<SavedItems> USER_HEROES{"UserHeroes"};
    static inline const ItemsYaml<SavedItems> USER_ITEMS{"UserItems"};
    // What each hero carries outside the user's group (the equipment a battle's reward gave the
    // hero), by hero path; an entry marked equipped is worn by that hero.
    static inline const ItemsYaml<std::map<std::string, SavedItems>> HEROES_ITEMS{"HeroesItems"};
    // Same element type as USER_ITEMS but a separate key: an item that moves from one list to the
    // other needs both written.
    static inline const ItemsYaml<SavedItems> REWARD_ITEMS{"RewardItems"};
    static inline const ItemsYaml<SavedItems> CAMPAIGN_PERKS{"CampaignPerks"};
    static inline const Yaml<ActualCampaignDataComponent> ACTUAL_CAMPAIGN{"ActualCampaign"};
    static inline const Yaml<Paths> LEVELED_UP_HEROES{"LeveledUpHeroes"};
    static inline const Yaml<Paths> PASSED_LEVELS{"PassedCampaignLevels"};
    static inline const Yaml<Paths> NEW_ITEMS{"NewItems"};
    static inline const Yaml<std::vector<int32_t>> UNLOCKED_LOCATIONS{"UnlockedLocations"};
    // Bare strings, whereas CAMPAIGN_PERKS holds a full SavedItemData for each entry; the two
    // lists cannot be swapped.
    static inline const Yaml<Paths> CURRENT_RANDOMED_PERKS{"CurrentRandomedPerks"};
    static inline const Yaml<Paths> CURRENT_RANDOMED_BATTLES{"CurrentRandomedBattles"};
    static inline const Enum<UnitClass> CURRENT_RANDOMED_UNIT_CLASS{"CurrentRandomedUnitClass"};
    static inline const Yaml<CampaignStatisticsComponent> CAMPAIGN_STATS{"CampaignStats"};
    static inline const Yaml<BattleStatisticsComponent> BATTLE_STATS{"BattleStats"};
    static inline const Yaml<std::vector<DailyQuestData>> DAILY_QUESTS{"DailyQuests"};
    // Being a map, it holds at most one timer for each rarity, while the DAILY_QUESTS list may
    // hold several quests.
    static inline const Yaml<std::map<Rarity, DailyQuestTimerData>> DAILY_QUESTS_TIMERS{"DailyQuestsTimers"};
    static inline const Yaml<CalendarStateComponent> CALENDAR_STATE{"CalendarState"};
    static inline const Bool IS_GOOGLE_SIGN_IN{"IsGoogleSignIn"};
};

} // namespace Brevane
