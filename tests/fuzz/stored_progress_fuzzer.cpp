// The stored progress as the loader reads it at start-up from the settings file: a load either
// hands on one record whose values, written back through their stored-value wrappers, load as the
// same record; or it hands on nothing, keeps a copy of every value it found, and leaves a store the
// restart that follows loads as a new game.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "config/reflection/yaml_writer.h"
#include "platform/settings_store.h"
#include "services/progress/client_game_progress_loader.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using Brevane::ClientGameProgressLoader;
using Brevane::GameProgressData;
using Brevane::GameProgressSlots;
using Platform::SettingsStore;
using Record = std::shared_ptr<GameProgressData>;

template <class T>
std::string TextOf(const std::optional<T>& value) {
    if (!value) return "~";
    if constexpr (std::is_enum_v<T>) return std::to_string(static_cast<int64_t>(*value));
    else if constexpr (std::is_same_v<T, Ostrum::Utils::BoolArray>) return std::to_string(value->Data) + "/" + std::to_string(value->Length);
    else if constexpr (std::is_same_v<T, Utils::DateTime>) return std::to_string(value->Ticks);
    else return Kolvent::Converting::ToYamlText(*value);
}

// The whole record as text, field by field.
std::string TextOf(const GameProgressData& r) {
    const std::string parts[] = {
        TextOf(r.SelectedHero), TextOf(r.ContinueCampaignAvailability), r.IsFirstCampaignCompleted ? "1" : "0",
        TextOf(r.UserLevel), TextOf(r.CurrentCampaignLocation), TextOf(r.CurrentCampaignLevel),
        TextOf(r.UserExperience), TextOf(r.CurrentCampaignDifficulty), TextOf(r.DailyRewardsCount),
        TextOf(r.DailyRewardsLastUpdateTime), TextOf(r.CurrentCampaignState), TextOf(r.UnitToUpgrade),
        TextOf(r.UnlockedLocations), TextOf(r.LeveledUpHeroes), TextOf(r.NewItems), TextOf(r.CurrentRandomedBattles),
        TextOf(r.CurrentRandomedPerks), TextOf(r.PassedCampaignLevels), TextOf(r.UserHeroes), TextOf(r.UserItems),
        TextOf(r.RewardItems), TextOf(r.CampaignPerks), TextOf(r.DailyQuests), TextOf(r.DailyQuestsTimers),
        TextOf(r.CampaignRepeatProgress), TextOf(r.HeroesTutorialProgress), TextOf(r.ActualCampaign),
        TextOf(r.HeroesBuilds), TextOf(r.CampaignStatistics), TextOf(r.BattleStatistics), TextOf(r.CalendarState),
        TextOf(r.CampaignProgress), TextOf(r.CurrentCampaignMorale)};
    std::string out;
    for (const std::string& part : parts) out += part + "\n---\n";
    return out;
}

// Each stored value read through its wrapper and written back through it, as the saver writes (the
// keys the loader reads; the heroes' levels and experience are read elsewhere).
template <class Slot>
void WriteBack(const Slot& slot) {
    if (slot.HasValue()) slot.SetToPrefs(slot.GetFromPrefs());
}

void WriteEveryValueBack() {
    using S = GameProgressSlots;
    WriteBack(S::SELECTED_HERO);
    WriteBack(S::USER_EXP);
    WriteBack(S::DAILY_REWARD_LAST_UPDATE_TIME);
    WriteBack(S::REACHED_DAILY_REWARD);
    WriteBack(S::CAMPAIGN_PROGRESS);
    WriteBack(S::REPEAT_PROGRESS);
    WriteBack(S::TUTORIAL_PROGRESS);
    WriteBack(S::HEROES_BUILDS);
    WriteBack(S::USER_HEROES);
    WriteBack(S::USER_ITEMS);
    WriteBack(S::REWARD_ITEMS);
    WriteBack(S::CAMPAIGN_PERKS);
    WriteBack(S::ACTUAL_CAMPAIGN);
    WriteBack(S::LEVELED_UP_HEROES);
    WriteBack(S::PASSED_LEVELS);
    WriteBack(S::NEW_ITEMS);
    WriteBack(S::UNLOCKED_LOCATIONS);
    WriteBack(S::CURRENT_RANDOMED_PERKS);
    WriteBack(S::CURRENT_RANDOMED_BATTLES);
    WriteBack(S::CAMPAIGN_STATS);
    WriteBack(S::BATTLE_STATS);
    WriteBack(S::DAILY_QUESTS);
    WriteBack(S::DAILY_QUESTS_TIMERS);
    WriteBack(S::CALENDAR_STATE);
}

struct Load {
    std::vector<Record> handed;
    Record kept;
};

Load LoadOnce() {
    ClientGameProgressLoader loader;
    Load load;
    loader.OnLoadGameData.AddListener([&load](const Record& record) { load.handed.push_back(record); });
    loader.LoadGame();
    load.kept = loader.GameProgressData();
    return load;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzCheck::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The fuzzer changes the values; the file around them stays one the store reads.
    const auto values = Platform::FileSettingsBackend::Decode(FuzzCheck::Resealed(text, 1));
    if (!values) return 0;
    auto backend = std::make_shared<Platform::MemorySettingsBackend>();
    backend->saved = *values;
    SettingsStore::UseBackend(backend);

    const Load first = LoadOnce();
    FUZZ_EXPECT(first.kept != nullptr);
    FUZZ_EXPECT(first.handed.size() <= 1);
    if (first.handed.size() == 1) {
        FUZZ_EXPECT(first.handed[0] == first.kept);
        FUZZ_EXPECT(backend->copies.empty());
        WriteEveryValueBack();
        FUZZ_EXPECT(SettingsStore::Save());
        SettingsStore::Reload();
        const Load again = LoadOnce();
        FUZZ_EXPECT(again.handed.size() == 1);
        FUZZ_EXPECT(TextOf(*again.kept) == TextOf(*first.kept));
    } else {
        // Nothing of a half-read save is kept for the game, and everything found is kept aside.
        FUZZ_EXPECT(TextOf(*first.kept) == TextOf(GameProgressData{}));
        FUZZ_EXPECT(backend->copies.size() == 1);
        FUZZ_EXPECT(FuzzCheck::SameSettings(backend->copies[0], *values));
        // The restart after the message saves the cleared store and starts a new game from it.
        FUZZ_EXPECT(SettingsStore::Save());
        SettingsStore::Reload();
        const Load restart = LoadOnce();
        FUZZ_EXPECT(restart.handed.size() == 1);
    }
    SettingsStore::Reset();
    return 0;
}
