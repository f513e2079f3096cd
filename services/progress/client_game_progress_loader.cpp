#include "services/progress/client_game_progress_loader.h"

#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <utility>

#include "interfaces/api/game_apis.h"
#include "interfaces/injection.h"
#include "interfaces/overlays/error_ui.h"
#include "ecs/engine/app_utils.h"
#include "interfaces/stored/date_time.h"
#include "meta/game_progress_data.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "services/progress/client_game_progress_saver.h"

namespace Brevane {
namespace {

using Platform::SettingsStore;

// The first key that does not read, with the reader's message.
class KeyReadError : public std::runtime_error {
public:
    KeyReadError(std::string key, const std::string& message) : std::runtime_error(message), key(std::move(key)) {}
    std::string key;
};

// The settings store answers a read of another kind than a key holds with a default, so a key that
// holds a text where a number belongs would read as 0 in silence; each key is checked for the kind
// its wrapper writes first.
enum class Kind { Integer = 0, Text = 2 };

void ExpectKind(const std::string& key, Kind kind) {
    const Platform::SettingsMap& values = SettingsStore::Values();
    const auto found = values.find(key);
    if (found == values.end() || found->second.index() == static_cast<std::size_t>(kind)) return;
    throw std::runtime_error("the stored value \"" + key + "\" is not " +
                             (kind == Kind::Integer ? "an integer" : "a text"));
}

// Runs one key's read; a failure inside names the key.
template <class Read> auto ReadKey(const std::string& key, Kind kind, Read read) {
    try {
        ExpectKind(key, kind);
        return read();
    } catch (const std::exception& e) {
        throw KeyReadError(key, e.what());
    }
}

template <class Wrapper> auto ReadNumber(const Wrapper& wrapper) {
    return ReadKey(wrapper.Key, Kind::Integer, [&] { return wrapper.GetFromPrefsOrNull(); });
}

std::optional<int64_t> ReadLong(const GameProgressSlots::Long& wrapper) {
    return ReadKey(wrapper.Key, Kind::Text, [&]() -> std::optional<int64_t> {
        if (!wrapper.HasValue()) return std::nullopt;
        return wrapper.GetFromPrefs();
    });
}

std::optional<std::string> ReadText(const GameProgressSlots::Text& wrapper) {
    return ReadKey(wrapper.Key, Kind::Text, [&]() -> std::optional<std::string> {
        if (!wrapper.HasValue()) return std::nullopt;
        return wrapper.GetFromPrefs();
    });
}

std::optional<Utils::DateTime> ReadTime(const GameProgressSlots::Time& wrapper) {
    return ReadKey(wrapper.Key, Kind::Text, [&]() -> std::optional<Utils::DateTime> {
        if (!wrapper.HasValue()) return std::nullopt;
        return wrapper.GetFromPrefs();
    });
}

std::optional<Ostrum::Utils::BoolArray> ReadFlags(const GameProgressSlots::Flags& wrapper) {
    return ReadKey(wrapper.Key, Kind::Integer, [&]() -> std::optional<Ostrum::Utils::BoolArray> {
        ExpectKind(wrapper.DataKey(), Kind::Integer);
        ExpectKind(wrapper.LengthKey(), Kind::Integer);
        if (!wrapper.HasValue()) return std::nullopt;
        return wrapper.GetFromPrefs();
    });
}

template <class T> std::optional<T> ReadYaml(const GameProgressSlots::Yaml<T>& wrapper) {
    return ReadKey(wrapper.Key, Kind::Text, [&]() -> std::optional<T> {
        if (!wrapper.HasValue()) return std::nullopt;
        std::shared_ptr<T> value = wrapper.GetFromPrefs();
        if (!value) return std::nullopt;
        return std::move(*value);
    });
}

// File names only: the folder would put the player's account name into the analytics report (the
// store's own log line has the whole path).
std::string SetAsideMessage(const Platform::SetAsideFile& aside) {
    return "the settings file " + aside.file.filename().string() + " was set aside at load, " +
           Platform::SetAsideReasonName(aside.reason) + ": " + aside.detail;
}

std::string SetAsideTrace(const Platform::SetAsideFile& aside) {
    return aside.keptAs.empty() ? std::string("(it could not be moved and stays where it was)")
                                : "(kept as " + aside.keptAs.filename().string() + ")";
}

} // namespace

ClientGameProgressLoader::ClientGameProgressLoader() {
    OnLoadGameData.AddListener([](const std::shared_ptr<::Brevane::GameProgressData>&) {});
}

void ClientGameProgressLoader::ReadInto(::Brevane::GameProgressData& data) {
    data.CampaignProgress = ReadYaml(CAMPAIGN_PROGRESS);
    data.UserLevel = ReadNumber(USER_LEVEL);
    data.UserExperience = ReadLong(USER_EXP);
    data.UserItems = ReadYaml(USER_ITEMS);
    data.HeroesItems = ReadYaml(HEROES_ITEMS);
    data.RewardItems = ReadYaml(REWARD_ITEMS);
    data.HeroesTutorialProgress = ReadYaml(TUTORIAL_PROGRESS);
    data.SelectedHero = ReadText(SELECTED_HERO);
    data.CampaignPerks = ReadYaml(CAMPAIGN_PERKS);
    data.CurrentCampaignLevel = ReadNumber(CAMPAIGN_CURRENT_LEVEL);
    data.PassedCampaignLevels = ReadYaml(PASSED_LEVELS);
    data.CurrentCampaignLocation = ReadNumber(CAMPAIGN_CURRENT_LOCATION);
    data.CurrentCampaignState = ReadNumber(CAMPAIGN_STATE);
    data.CurrentRandomedBattles = ReadYaml(CURRENT_RANDOMED_BATTLES);
    data.CurrentRandomedPerks = ReadYaml(CURRENT_RANDOMED_PERKS);
    data.CampaignStatistics = ReadYaml(CAMPAIGN_STATS);
    data.BattleStatistics = ReadYaml(BATTLE_STATS);
    data.UserHeroes = ReadYaml(USER_HEROES);
    data.NewItems = ReadYaml(NEW_ITEMS);
    data.ActualCampaign = ReadYaml(ACTUAL_CAMPAIGN);
    data.HeroesBuilds = ReadYaml(HEROES_BUILDS);
    data.ContinueCampaignAvailability = ReadNumber(CONTINUE_CAMPAIGN_AVAILABILITY);
    data.CampaignRepeatProgress = ReadYaml(REPEAT_PROGRESS);
    data.CurrentCampaignDifficulty = ReadNumber(CAMPAIGN_CURRENT_DIFFICULTY);
    data.LeveledUpHeroes = ReadYaml(LEVELED_UP_HEROES);
    data.DailyQuests = ReadYaml(DAILY_QUESTS);
    data.DailyQuestsTimers = ReadYaml(DAILY_QUESTS_TIMERS);
    data.CalendarState = ReadYaml(CALENDAR_STATE);
    data.UnitToUpgrade = ReadNumber(CURRENT_RANDOMED_UNIT_CLASS);
    data.DailyRewardsCount = ReadFlags(REACHED_DAILY_REWARD);
    data.DailyRewardsLastUpdateTime = ReadTime(DAILY_REWARD_LAST_UPDATE_TIME);
    data.IsFirstCampaignCompleted = ReadNumber(IS_FIRST_CAMPAIGN_COMPLETED).value_or(false);
    data.UnlockedLocations = ReadYaml(UNLOCKED_LOCATIONS);
    // Kept for the campaign restore, which brings the run back with the morale it had.
    data.CurrentCampaignMorale = ReadNumber(CAMPAIGN_CURRENT_MORALE);
}

void ClientGameProgressLoader::ClearKeptKeysThatDoNotRead() {
    auto check = [](const std::string& key, const auto& read, const auto& clear) {
        try {
            read();
        } catch (const KeyReadError& e) {
            clear();
            Platform::Log::Error("The kept value \"" + key + "\" does not read either (" + e.what() + "); cleared");
        }
    };
    check(IS_FIRST_CAMPAIGN_COMPLETED.Key, [] { ReadNumber(IS_FIRST_CAMPAIGN_COMPLETED); },
          [] { IS_FIRST_CAMPAIGN_COMPLETED.Clear(); });
    check(LEVELED_UP_HEROES.Key, [] { ReadYaml(LEVELED_UP_HEROES); }, [] { LEVELED_UP_HEROES.Clear(); });
    check(UNLOCKED_LOCATIONS.Key, [] { ReadYaml(UNLOCKED_LOCATIONS); }, [] { UNLOCKED_LOCATIONS.Clear(); });
}

void ClientGameProgressLoader::LoadGame() {
    ++loadCount_;
    // Set by the restart after a failed load: this start must not restart for a failure again.
    restartedAfterFailedLoad_ = std::getenv(RESTARTED_MARK) != nullptr;
    ::unsetenv(RESTARTED_MARK);
    Platform::Log::Info(START_LINE);
    data_ = std::make_shared<::Brevane::GameProgressData>();

    // The store read nothing of a file it had to set aside: an empty store here is no new player.
    if (const std::optional<Platform::SetAsideFile> aside = SettingsStore::SetAsideAtLoad()) {
        if (!FailLoad({SetAsideMessage(*aside), SetAsideTrace(*aside), false})) OnLoadGameData.Invoke(data_);
        return;
    }
    try {
        ReadInto(*data_);
    } catch (const KeyReadError& e) {
        data_ = std::make_shared<::Brevane::GameProgressData>();
        if (!FailLoad({e.what(), "while reading \"" + e.key + "\"", true})) OnLoadGameData.Invoke(data_);
        return;
    }
    OnLoadGameData.Invoke(data_);
}

bool ClientGameProgressLoader::FailLoad(const Failure& failure) {
    Platform::Log::Error(CATCH_LINE);
    Platform::Log::Error(std::string(CATCH_LINE) + failure.message + " " + failure.trace);
    if (Injection::GAME_ANALYTICS) Injection::GAME_ANALYTICS->SaveLoadingTrouble(failure.message + " " + failure.trace);
    Ostrum::Quarn::ErrorUI* ui = Injection::ERROR_UI.Get();
    auto goOn = [ui](const char* key) {
        if (ui) ui->ShowError(key, {});
        return false;
    };
    // A file the store could neither read nor move aside stays as it is: the store writes nothing
    // over it, and a restart would only meet it again.
    if (const auto aside = SettingsStore::SetAsideAtLoad(); aside && aside->keptAs.empty())
        return goOn(FAIL_LOAD_KEPT_KEY);
    // The progress is kept as it was loaded before anything of it is deleted, so a fault in this
    // build or a damaged key never costs the player the save; without that copy nothing is written
    // over the stored file.
    const bool copied = !failure.copyStoreAside || SettingsStore::CopyLoadedAside();
    if (!copied) SettingsStore::KeepInMemoryOnly("the stored progress does not read and could not be copied aside");
    if (Injection::PROGRESS_SAVER)
        Injection::PROGRESS_SAVER->Clear();
    else
        ClientGameProgressSaver().Clear();
    // A kept value that does not read would fail the next start the same way.
    ClearKeptKeysThatDoNotRead();
    if (!copied) return goOn(FAIL_LOAD_KEPT_KEY);
    // One restart per damaged save: a failure again after it goes on from the cleared store.
    if (restartedAfterFailedLoad_) return goOn(FAIL_LOAD_GO_ON_KEY);
    if (ui) {
        // The restart saves the cleared store first, so the next start is a new game.
        ui->ShowError(FAIL_LOAD_KEY, [] {
            ::setenv(RESTARTED_MARK, "1", 1);
            AppUtils::HardRestart();
            // Still here: the restart did not replace the program.
            ::unsetenv(RESTARTED_MARK);
        });
        return true;
    }
    Platform::Log::Error(std::string("The stored progress could not be loaded and there is no error overlay (") +
                         FAIL_LOAD_KEY + "): start-up stops here");
    return true;
}

} // namespace Brevane
