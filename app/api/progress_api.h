#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/api/game_progress_data.h"

namespace Brevane {

// Reads the stored progress and ends start-up with it: applies it, loads the cloud summary, marks
// the session loaded, switches saving on, opens the main scene and hides the loader.
class IGameProgressLoader {
public:
    virtual ~IGameProgressLoader() = default;
    virtual void LoadGame() = 0;
    // The record of the last load, shared with its readers; none before the first load.
    virtual std::shared_ptr<::Brevane::GameProgressData> GameProgressData() const = 0;
};

// Writes the player's progress to the settings store as the saving triggers fire.
class IGameProgressSaver {
public:
    virtual ~IGameProgressSaver() = default;
    // Stores the selected hero's configuration path under "SelectedHero".
    virtual void SaveHeroSelection() = 0;
    // Stores the daily reward flags and their last reset time at once.
    virtual void SaveDailyRewardState() = 0;
    // Stores the configuration paths of every equipable thing still marked new under "NewItems".
    virtual void SaveItemsWithNewMark() = 0;
    // The stored builds: hero configuration path to the paths of the unit items that hero wore;
    // none when nothing is stored.
    virtual std::optional<std::map<std::string, std::vector<std::string>>> HeroesBuilds() const = 0;
};

} // namespace Brevane
