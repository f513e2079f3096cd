#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/api/campaign_state.h"
#include "ecs/entity_ptr.h"
#include "platform/signal.h"

namespace Brevane {

// The loaded record (meta/game_progress_data.h) and the rules' unit class, declared only.
struct GameProgressData;
enum class UnitClass : int32_t;

// Reads the stored progress once at start-up into one record and hands it to its subscribers (the
// game-loading system applies it).
class IGameProgressLoader {
public:
    virtual ~IGameProgressLoader() = default;
    virtual void LoadGame() = 0;
    // The record of the last load, shared with its readers; none before the first load.
    virtual std::shared_ptr<::Brevane::GameProgressData> GameProgressData() const = 0;
    // Raised by LoadGame with the record it keeps, in subscription order, before LoadGame returns.
    Platform::Signal<const std::shared_ptr<::Brevane::GameProgressData>&> OnLoadGameData;
};

// The stored equipment build of each hero: hero configuration path to the paths of the unit
// items equipped on it, in its group's order.
using HeroesBuildsMap = std::map<std::string, std::vector<std::string>>;

// Writes the player's progress to the settings store as the saving triggers fire. Each operation
// reads the current entities and, except SaveFirstCampaignAsCompleted and Clear, ends with the
// store's explicit save, so the change is on disk when it returns.
class IGameProgressSaver {
public:
    virtual ~IGameProgressSaver() = default;
    // The stored builds; none when nothing is stored (or what is stored does not read, logged).
    virtual std::shared_ptr<HeroesBuildsMap> HeroesBuilds() const = 0;
    virtual void SaveCampaignState(CampaignState state) = 0;
    // Whether the running campaign still offers the advert continue; no campaign deletes the key.
    virtual void SaveCampaignContinueAvailability() = 0;
    // Every own hero's tutorial progress by its configuration path.
    virtual void SaveTutorialProgress() = 0;
    // The user's campaign progress.
    virtual void SaveCampaignProgress() = 0;
    // Marks the first campaign completed; reaches the disk with the next explicit save.
    virtual void SaveFirstCampaignAsCompleted() = 0;
    // The user's heroes, the user's other possessions and the pending rewards, then the new marks.
    virtual void SaveItems() = 0;
    virtual void SaveUserExperienceAndLevel() = 0;
    // Level and experience of every own hero by its configuration path.
    virtual void SaveHeroesExperienceAndLevel() = 0;
    // Stores the selected hero's configuration path under "SelectedHero".
    virtual void SaveHeroSelection() = 0;
    // Level, passed battles, location and difficulty of the running campaign; with no campaign these
    // and the stored perk and battle offers are deleted.
    virtual void SaveCurrentCampaign() = 0;
    virtual void SaveCurrentMorale() = 0;
    // The perks on offer; none deletes the key.
    virtual void SaveCurrentCampaignPerks() = 0;
    // The battles the boss selection offers; none deletes the key.
    virtual void SaveCurrentCampaignBattles() = 0;
    // The campaign perks equipped on the player; no campaign deletes the key.
    virtual void SavePerks() = 0;
    virtual void SaveCampaignStats() = 0;
    virtual void SaveBattleStats() = 0;
    // Paths of the heroes with the levelled-up mark except the given one (none excludes nothing).
    virtual void SaveLeveledUpHeroes(const OstrumEcs::EntityPtr& except) = 0;
    // The daily-quest timers and the open daily quests.
    virtual void SaveDailyQuests() = 0;
    virtual void SaveCalendarState() = 0;
    // Deletes every stored key but the first-campaign flag, the levelled-up heroes, the unlocked
    // locations and the sign-in flag; reaches the disk with the next explicit save.
    virtual void Clear() = 0;
    // Paths of the equipable things with the new mark.
    virtual void SaveItemsWithNewMark() = 0;
    // The running campaign's run data; none deletes the key.
    virtual void SaveActualCampaign() = 0;
    virtual void SaveUnitToUpgrade(UnitClass unitClass) = 0;
    virtual void SaveCampaignRepeatProgress() = 0;
    // Replaces the stored build of one own hero, keeping the other heroes' builds.
    virtual void SaveHeroItemBuild(const std::string& heroPath) = 0;
    // Stores the daily reward flags and their last reset time at once.
    virtual void SaveDailyRewardState() = 0;
    virtual void SetSelectedDifficulty(int32_t difficulty) = 0;
};

} // namespace Brevane
