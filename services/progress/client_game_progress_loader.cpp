#include "services/progress/client_game_progress_loader.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "app/api/game_apis.h"
#include "app/injection.h"
#include "app/overlays/error_ui.h"
#include "ecs/engine/app_utils.h"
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

void ClientGameProgressLoader::LoadGame() {
    ++loadCount_;
    Platform::Log::Info(START_LINE);
    data_ = std::make_shared<::Brevane::GameProgressData>();

    // The store read nothing of a file it had to set aside: an empty store here is no new player.
    if (const std::optional<Platform::SetAsideFile> aside = SettingsStore::SetAsideAtLoad()) {
        FailLoad({SetAsideMessage(*aside), SetAsideTrace(*aside), false});
        return;
    }
    try {
        ReadInto(*data_);
    } catch (const KeyReadError& e) {
        data_ = std::make_shared<::Brevane::GameProgressData>();
        FailLoad({e.what(), "while reading \"" + e.key + "\"", true});
        return;
    }
    OnLoadGameData.Invoke(data_);
}

void ClientGameProgressLoader::FailLoad(const Failure& failure) {
    Platform::Log::Error(CATCH_LINE);
    Platform::Log::Error(std::string(CATCH_LINE) + failure.message + " " + failure.trace);
    if (Injection::GAME_ANALYTICS) Injection::GAME_ANALYTICS->SaveLoadingTrouble(failure.message + " " + failure.trace);
    // The progress is kept as it was loaded before anything of it is deleted, so a fault in this
    // build or a damaged key never costs the player the save.
    if (failure.copyStoreAside) SettingsStore::CopyLoadedAside();
    if (Injection::PROGRESS_SAVER)
        Injection::PROGRESS_SAVER->Clear();
    else
        ClientGameProgressSaver().Clear();
    // What the clear keeps (the first campaign's completion, the heroes that levelled up, the
    // unlocked locations) must read, or the load after the restart fails on it again, and every one
    // after: each key that still does not read goes too (the copy aside holds it). One key goes a
    // round, so the rounds are bounded by the keys there are.
    for (std::size_t round = SettingsStore::Values().size() + 1; round > 0; --round) {
        try {
            ::Brevane::GameProgressData scratch;
            ReadInto(scratch);
            break;
        } catch (const KeyReadError& e) {
            SettingsStore::DeleteKey(e.key);
        }
    }
    if (Ostrum::Quarn::ErrorUI* ui = Injection::ERROR_UI.Get()) {
        // The restart saves the cleared store first, so the next start is a new game.
        ui->ShowError(FAIL_LOAD_KEY, [] { AppUtils::HardRestart(); });
        return;
    }
    Platform::Log::Error(std::string("The stored progress could not be loaded and there is no error overlay (") +
                         FAIL_LOAD_KEY + "): start-up stops here");
}

} // namespace Brevane
