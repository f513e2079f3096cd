// The stored progress as the loader reads it at start-up: every key into its field, the record to
// the subscribers in their order, and stored progress that does not read: kept aside, cleared,
// told, and no record handed on.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/entrance_scene.h"
#include "battle/unit_class.h"
#include "interfaces/injection.h"
#include "items/item_types.h"
#include "meta/game_progress_data.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "services/progress/client_game_progress_loader.h"
#include "tests/app/app_fixture.h"
#include "tests/services/service_doubles.h"

namespace ProgressLoaderTest {
namespace {

using namespace Brevane;
using Platform::LogLevel;
using Platform::SettingsMap;
using Platform::SettingsStore;
using Record = std::shared_ptr<GameProgressData>;

constexpr int64_t SOME_TICKS = 638400000000000000LL; // a day in 2024

// All 37 keys as the saver writes them (the flag set takes two settings keys).
const SettingsMap EVERY_KEY{
    {"SelectedHero", std::string("heroes/novice/hero")},
    {"CampaignCurrentLocation", 2},
    {"CampaignCurrentLevel", 5},
    {"CampaignCurrentMorale", 3},
    {"UserLevel", 7},
    {"SelectedDifficulty", 1},
    {"DailyRewardCount_data", 5},
    {"DailyRewardCount_length", 12},
    {"DailyRewardUpdateTime", std::string("638400000000000000")},
    {"UserExperience", std::string("9007199254740993")},
    {"IsFirstCampaignCompleted", 1},
    {"ContinueCampaignAvailability", 0},
    {"CampaignCurrentDifficulty", 2},
    {"CampaignState", 3},
    {"CampaignProgress", std::string("MaxDifficultyPerLocation:\n- 2\nUnlockedLocations:\n- 1\n- 2\nTypeId: 155")},
    {"RepeatProgress", std::string("1: 4")},
    {"TutorialProgress", std::string("heroes/novice/hero: 3")},
    {"HeroesLevel", std::string("heroes/novice/hero: 4")},
    {"HeroesExperience", std::string("heroes/novice/hero: 900")},
    {"HeroesBuilds", std::string("heroes/novice/hero:\n- items/staff")},
    {"UserHeroes", std::string("- ConfigPath: heroes/novice/hero\n  Exp: 900\n  Level: 4")},
    {"UserItems", std::string("- ConfigPath: items/helm\n  IsEquipped: true\n  Exp: 40\n  Level: 3")},
    {"RewardItems", std::string("- ConfigPath: rewards/gold\n  Count: 50")},
    {"CampaignPerks", std::string("- ConfigPath: perks/mana-max\n  IsEquipped: true\n  Level: 1")},
    {"ActualCampaign", std::string("TakenBosses:\n- bosses/ogre\nRerollCount: 1\nTypeId: 142")},
    {"LeveledUpHeroes", std::string("- heroes/novice/hero")},
    {"PassedCampaignLevels", std::string("- battles/forest/1")},
    {"NewItems", std::string("- items/helm")},
    {"UnlockedLocations", std::string("- 1\n- 2")},
    {"CurrentRandomedPerks", std::string("- perks/shield")},
    {"CurrentRandomedBattles", std::string("- battles/forest/5")},
    {"CurrentRandomedUnitClass", 4},
    {"CampaignStats", std::string("Time: 1.5\nDeadUnitsCount: 2\nTypeId: 36")},
    {"BattleStats", std::string("BossHealth: 100\nTypeId: 35")},
    {"DailyQuests", std::string("- Rarity: Rare\n  Location: 2\n  RewardType: HEAD")},
    {"DailyQuestsTimers", std::string("Rare:\n  Rarity: Rare\n  UnlockingTime: 638400000000000000\n  RewardType: CHEST")},
    {"CalendarState", std::string("LastTakingTime: 638400000000000000\nTakenCount: 2\nStreakCount: 0\nTypeId: 141")},
    {"IsGoogleSignIn", 1},
};

// The keys in the order the loader reads them; the campaign's morale comes last.
const std::vector<std::string> READ_ORDER{
    "CampaignProgress", "UserLevel", "UserExperience", "UserItems", "RewardItems", "TutorialProgress",
    "SelectedHero", "CampaignPerks", "CampaignCurrentLevel", "PassedCampaignLevels", "CampaignCurrentLocation",
    "CampaignState", "CurrentRandomedBattles", "CurrentRandomedPerks", "CampaignStats", "BattleStats", "UserHeroes",
    "NewItems", "ActualCampaign", "HeroesBuilds", "ContinueCampaignAvailability", "RepeatProgress",
    "CampaignCurrentDifficulty", "LeveledUpHeroes", "DailyQuests", "DailyQuestsTimers", "CalendarState",
    "CurrentRandomedUnitClass", "DailyRewardCount", "DailyRewardUpdateTime", "IsFirstCampaignCompleted",
    "UnlockedLocations", "CampaignCurrentMorale"};

const std::set<std::string> KEPT_BY_CLEAR{"IsFirstCampaignCompleted", "LeveledUpHeroes", "UnlockedLocations",
                                          "IsGoogleSignIn"};

std::set<std::string> KeysOf(const SettingsMap& values) {
    std::set<std::string> keys;
    for (const auto& [key, value] : values) keys.insert(key);
    return keys;
}

// The start-up scene gives the locator, the saver, the analytics adapter and the error overlay; the
// loader under test is the test's own, with the test's own subscribers.
class ProgressLoader : public AppTest::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Platform::Services::SetAnalytics(analytics);
        Settings::SettingsController::SET_LANGUAGE("en");
        Brevane::EntranceScene::Layout layout;
        layout.configPackFile = BREVANE_CONFIG_PACK_FILE;
        scene = Brevane::EntranceScene::Build(layout);
        SettingsStore::UseBackend(backend);
        loader.OnLoadGameData.AddListener([this](const Record& record) { handed.push_back(record); });
    }
    void TearDown() override {
        SettingsStore::Reset();
        AppFixture::TearDown();
    }
    // What a start-up finds: the values saved, then loaded.
    void Stored(const SettingsMap& values) {
        backend->saved = values;
        SettingsStore::Reload();
    }
    std::vector<std::string> Reports() const {
        std::vector<std::string> texts;
        for (const auto& report : analytics->reports) {
            EXPECT_EQ(report.name, "save-loading-trouble");
            EXPECT_EQ(report.parameters.size(), 1u);
            if (report.parameters.empty() || report.parameters[0].name != "exception") continue;
            texts.push_back(std::get<std::string>(report.parameters[0].value));
        }
        return texts;
    }
    // The failure path as the player meets it: nothing handed on, the record kept empty, the store
    // cleared but for its four keys, the overlay open; closing it restarts, saving the cleared store.
    void ExpectToldAndCleared(const std::set<std::string>& keysLeft) {
        EXPECT_TRUE(handed.empty()) << "no record reaches the subscribers";
        ASSERT_NE(loader.GameProgressData(), nullptr);
        EXPECT_FALSE(loader.GameProgressData()->UserExperience);
        EXPECT_FALSE(loader.GameProgressData()->CampaignProgress);
        EXPECT_FALSE(loader.GameProgressData()->UnlockedLocations);
        EXPECT_EQ(KeysOf(SettingsStore::Values()), keysLeft);
        ASSERT_TRUE(scene.errorUI->IsOpen());
        EXPECT_EQ(scene.errorUI->MessageKey(), "errors.fail-load");
        EXPECT_EQ(scene.errorUI->errorText->GetText(), "Your saved progress could not be loaded. The game will restart.");
        const int savesBefore = backend->saveCount;
        const int restartsBefore = Platform::Application::Recording()->restartCount;
        scene.errorUI->closeButton->Click();
        EXPECT_EQ(Platform::Application::Recording()->restartCount, restartsBefore + 1);
        EXPECT_EQ(backend->saveCount, savesBefore + 1);
        EXPECT_EQ(KeysOf(backend->saved), keysLeft);
    }

    std::shared_ptr<ServicesTest::RecordingAnalytics> analytics = std::make_shared<ServicesTest::RecordingAnalytics>();
    std::shared_ptr<Platform::MemorySettingsBackend> backend = std::make_shared<Platform::MemorySettingsBackend>();
    Brevane::EntranceScene::Objects scene;
    ClientGameProgressLoader loader;
    std::vector<Record> handed;
};

TEST_F(ProgressLoader, AnEmptyStoreHandsAnEmptyRecordToEachSubscriberInTheirOrder) {
    ClientGameProgressLoader fresh;
    EXPECT_EQ(fresh.GameProgressData(), nullptr) << "none before the first load";
    EXPECT_EQ(fresh.OnLoadGameData.ListenerCount(), 1u) << "the one handler that does nothing";
    fresh.LoadGame(); // raising without subscribers of its own does nothing
    EXPECT_NE(fresh.GameProgressData(), nullptr);

    std::vector<std::string> calls;
    loader.OnLoadGameData.AddListener([&](const Record&) { calls.push_back("second"); });
    const auto third = loader.OnLoadGameData.AddListener([&](const Record&) { calls.push_back("third"); });
    loader.OnLoadGameData.RemoveListener(third);
    loader.OnLoadGameData.AddListener([&](const Record& record) {
        calls.push_back("fourth");
        EXPECT_EQ(record, handed.front()) << "the first subscriber ran before, with the same record";
    });
    Platform::ScopedLogCapture log;
    loader.LoadGame();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "fourth"}));
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], loader.GameProgressData()) << "the kept record is the one handed on";
    const GameProgressData& record = *handed[0];
    EXPECT_FALSE(record.SelectedHero);
    EXPECT_FALSE(record.UserLevel);
    EXPECT_FALSE(record.UserExperience);
    EXPECT_FALSE(record.DailyRewardsCount);
    EXPECT_FALSE(record.DailyRewardsLastUpdateTime);
    EXPECT_FALSE(record.CurrentCampaignState);
    EXPECT_FALSE(record.UserItems);
    EXPECT_FALSE(record.HeroesBuilds);
    EXPECT_FALSE(record.CalendarState);
    EXPECT_FALSE(record.CurrentCampaignMorale);
    EXPECT_FALSE(record.IsFirstCampaignCompleted);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "//////////////////////////LOAD GAME START:"));
    EXPECT_TRUE(analytics->reports.empty());
    EXPECT_TRUE(backend->copies.empty());
    EXPECT_FALSE(scene.errorUI->IsOpen());
}

TEST_F(ProgressLoader, EveryStoredKeyReadsIntoItsField) {
    SettingsMap stored = EVERY_KEY;
    // Keys and entries the types lack are ignored; a raw campaign state outside the known ones stays.
    stored["SomeOlderKey"] = std::string("- whatever");
    stored["CalendarState"] = std::get<std::string>(stored["CalendarState"]) + "\nRetiredField: 9";
    stored["CampaignState"] = 7;
    Stored(stored);
    Platform::ScopedLogCapture log;
    loader.LoadGame();
    ASSERT_EQ(handed.size(), 1u);
    const GameProgressData& r = *handed[0];
    EXPECT_EQ(r.SelectedHero, "heroes/novice/hero");
    EXPECT_EQ(r.ContinueCampaignAvailability, false);
    EXPECT_TRUE(r.IsFirstCampaignCompleted);
    EXPECT_EQ(r.UserLevel, 7);
    EXPECT_EQ(r.CurrentCampaignLocation, 2);
    EXPECT_EQ(r.CurrentCampaignLevel, 5);
    EXPECT_EQ(r.UserExperience, 9007199254740993LL);
    EXPECT_EQ(r.CurrentCampaignDifficulty, 2);
    ASSERT_TRUE(r.DailyRewardsCount);
    EXPECT_EQ(r.DailyRewardsCount->Data, 5);
    EXPECT_EQ(r.DailyRewardsCount->Length, 12);
    ASSERT_TRUE(r.DailyRewardsLastUpdateTime);
    EXPECT_EQ(r.DailyRewardsLastUpdateTime->Ticks, SOME_TICKS);
    EXPECT_EQ(r.CurrentCampaignState, static_cast<CampaignState>(7));
    EXPECT_EQ(r.UnitToUpgrade, static_cast<UnitClass>(4));
    EXPECT_EQ(r.UnlockedLocations, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(r.LeveledUpHeroes, (std::vector<std::string>{"heroes/novice/hero"}));
    EXPECT_EQ(r.NewItems, (std::vector<std::string>{"items/helm"}));
    EXPECT_EQ(r.CurrentRandomedBattles, (std::vector<std::string>{"battles/forest/5"}));
    EXPECT_EQ(r.CurrentRandomedPerks, (std::vector<std::string>{"perks/shield"}));
    EXPECT_EQ(r.PassedCampaignLevels, (std::vector<std::string>{"battles/forest/1"}));
    ASSERT_TRUE(r.UserHeroes && r.UserHeroes->size() == 1);
    EXPECT_EQ((*r.UserHeroes)[0].ConfigPath, "heroes/novice/hero");
    EXPECT_EQ((*r.UserHeroes)[0].Level, 4);
    ASSERT_TRUE(r.UserItems && r.UserItems->size() == 1);
    EXPECT_TRUE((*r.UserItems)[0].IsEquipped);
    EXPECT_EQ((*r.UserItems)[0].Exp, 40);
    ASSERT_TRUE(r.RewardItems && r.RewardItems->size() == 1);
    EXPECT_EQ((*r.RewardItems)[0].Count, 50);
    EXPECT_FALSE((*r.RewardItems)[0].Level);
    ASSERT_TRUE(r.CampaignPerks && r.CampaignPerks->size() == 1);
    EXPECT_EQ((*r.CampaignPerks)[0].ConfigPath, "perks/mana-max");
    ASSERT_TRUE(r.DailyQuests && r.DailyQuests->size() == 1);
    EXPECT_EQ((*r.DailyQuests)[0].RewardType, EquipmentSlotType::HEAD);
    EXPECT_EQ((*r.DailyQuests)[0].Location, 2);
    ASSERT_TRUE(r.DailyQuestsTimers && r.DailyQuestsTimers->count(Rarity::Rare));
    EXPECT_EQ(r.DailyQuestsTimers->at(Rarity::Rare).UnlockingTime, SOME_TICKS);
    EXPECT_EQ(r.CampaignRepeatProgress, (std::map<int32_t, int32_t>{{1, 4}}));
    EXPECT_EQ(r.HeroesTutorialProgress, (std::map<std::string, int32_t>{{"heroes/novice/hero", 3}}));
    ASSERT_TRUE(r.ActualCampaign);
    EXPECT_EQ(r.ActualCampaign->TakenBosses, (std::vector<std::string>{"bosses/ogre"}));
    EXPECT_TRUE(r.ActualCampaign->TakenPerks.empty());
    EXPECT_EQ(r.ActualCampaign->RerollCount, 1);
    EXPECT_EQ(r.HeroesBuilds, (HeroesBuildsMap{{"heroes/novice/hero", {"items/staff"}}}));
    ASSERT_TRUE(r.CampaignStatistics);
    EXPECT_FLOAT_EQ(r.CampaignStatistics->Time, 1.5f);
    EXPECT_EQ(r.CampaignStatistics->DeadUnitsCount, 2);
    ASSERT_TRUE(r.BattleStatistics);
    EXPECT_EQ(r.BattleStatistics->BossHealth, 100);
    ASSERT_TRUE(r.CalendarState);
    EXPECT_EQ(r.CalendarState->LastTakingTime, SOME_TICKS);
    EXPECT_EQ(r.CalendarState->TakenCount, 2);
    EXPECT_EQ(r.CalendarState->StreakCount, 0);
    ASSERT_TRUE(r.CampaignProgress);
    EXPECT_EQ(r.CampaignProgress->UnlockedLocations, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(r.CurrentCampaignMorale, 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(SettingsStore::Values(), stored) << "a load changes nothing stored";
}

TEST_F(ProgressLoader, OptionalValuesAreThereExactlyWhenTheirKeysAre) {
    // A stored 0 is a value; empty date text is none, no failure; a missing optional morale is none.
    Stored({{"UserLevel", 0},
            {"UserExperience", std::string("0")},
            {"ContinueCampaignAvailability", 0},
            {"DailyRewardUpdateTime", std::string("")},
            {"DailyRewardCount_data", 0},
            {"DailyRewardCount_length", 0},
            {"SelectedHero", std::string("")}});
    loader.LoadGame();
    ASSERT_EQ(handed.size(), 1u);
    const GameProgressData& r = *handed[0];
    EXPECT_EQ(r.UserLevel, 0);
    EXPECT_EQ(r.UserExperience, 0);
    EXPECT_EQ(r.ContinueCampaignAvailability, false);
    EXPECT_FALSE(r.DailyRewardsLastUpdateTime);
    ASSERT_TRUE(r.DailyRewardsCount);
    EXPECT_EQ(r.DailyRewardsCount->Length, 0);
    EXPECT_EQ(r.SelectedHero, "");
    EXPECT_FALSE(r.CurrentCampaignMorale);
    EXPECT_FALSE(r.CurrentCampaignLevel);
    EXPECT_FALSE(scene.errorUI->IsOpen());
}

// Stored values that do not read as their key's form: each one is told, the store as loaded is
// copied aside whole before the 33 keys go, and the subscribers get nothing.
TEST_F(ProgressLoader, AValueThatDoesNotReadIsKeptAsideClearedAndToldAndNothingIsHandedOn) {
    struct Case {
        std::string key;
        Platform::SettingsValue value;
        std::string message; // a part of the reader's message
    };
    const std::vector<Case> cases{
        {"UserExperience", std::string("not a number"), "is no 64-bit integer"},
        {"CampaignProgress", std::string("MaxDifficultyPerLocation: [1, 2"), ""},
        {"UserItems", std::string("- ConfigPath: [items/helm]"), ""},
        {"DailyRewardUpdateTime", std::string("yesterday"), "is no 64-bit integer"},
        // The store would answer 0 for a number key that holds a text: read as damage, not as 0.
        {"UserLevel", std::string("7"), "is not an integer"},
        {"DailyRewardCount_data", std::string("5"), "is not an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        handed.clear();
        analytics->reports.clear();
        backend->copies.clear();
        SettingsMap stored = EVERY_KEY;
        stored[c.key] = c.value;
        Stored(stored);
        Platform::ScopedLogCapture log;
        loader.LoadGame();

        const std::string failingKey = c.key == "DailyRewardCount_data" ? "DailyRewardCount" : c.key;
        std::vector<std::string> errors;
        for (const auto& line : log.Lines())
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        ASSERT_GE(errors.size(), 2u);
        EXPECT_EQ(errors[0], "//////////////////////////LOAD GAME CATCH:");
        EXPECT_EQ(errors[1].rfind("//////////////////////////LOAD GAME CATCH:", 0), 0u);
        EXPECT_NE(errors[1].find(c.message), std::string::npos) << errors[1];
        EXPECT_NE(errors[1].find("while reading \"" + failingKey + "\""), std::string::npos) << errors[1];
        const std::vector<std::string> reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ("//////////////////////////LOAD GAME CATCH:" + reports[0], errors[1]);
        // The copy is the store as loaded, named in the log.
        ASSERT_EQ(backend->copies.size(), 1u);
        EXPECT_EQ(backend->copies[0], stored);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "memory/copy-1"));
        EXPECT_EQ(EVERY_KEY.size() - KEPT_BY_CLEAR.size(), 34u) << "33 keys, the flag set in two";
        ExpectToldAndCleared(KEPT_BY_CLEAR);
    }
}

TEST_F(ProgressLoader, AKeptKeyThatDoesNotReadIsClearedTooSoTheRestartStartsANewGame) {
    // The keys a new game keeps; the clear after a failed load must not keep them when they are
    // damaged, whichever key stopped the load, or every start fails again.
    struct Case {
        std::string name;
        SettingsMap damage;
    };
    const std::vector<Case> cases{
        {"the completion holds a text", {{"IsFirstCampaignCompleted", std::string("1")}}},
        {"the levelled-up heroes are no list", {{"LeveledUpHeroes", std::string("-\xdeheroes/novice/hero")}}},
        {"the unlocked locations are cut short", {{"UnlockedLocations", std::string("[1, 2")}}},
        {"an earlier key stops the load first",
         {{"UserLevel", std::string("7")}, {"UnlockedLocations", std::string("- 1\n) 2")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handed.clear();
        backend->copies.clear();
        SettingsMap stored = EVERY_KEY;
        std::set<std::string> left = KEPT_BY_CLEAR;
        for (const auto& [key, value] : c.damage) {
            stored[key] = value;
            left.erase(key);
        }
        Stored(stored);
        loader.LoadGame();
        ASSERT_EQ(backend->copies.size(), 1u);
        EXPECT_EQ(backend->copies[0], stored);
        ExpectToldAndCleared(left);

        // The restart loads what the close saved.
        SettingsStore::Reload();
        loader.LoadGame();
        EXPECT_EQ(handed.size(), 1u);
        EXPECT_FALSE(scene.errorUI->IsOpen());
    }
}

TEST_F(ProgressLoader, TheKeysAreReadInTheirOrderAndTheFirstThatFailsStopsTheRead) {
    // Every key holds a value of the wrong kind; taking away the one that failed, the next one in the
    // order fails.
    SettingsMap wrong;
    for (const auto& [key, value] : EVERY_KEY)
        wrong[key] = std::holds_alternative<int32_t>(value) ? Platform::SettingsValue(std::string("1"))
                                                           : Platform::SettingsValue(1);
    for (std::size_t i = 0; i < READ_ORDER.size(); ++i) {
        SCOPED_TRACE(READ_ORDER[i]);
        SettingsMap stored = wrong;
        for (std::size_t j = 0; j < i; ++j) {
            stored.erase(READ_ORDER[j]);
            stored.erase(READ_ORDER[j] + "_data");
            stored.erase(READ_ORDER[j] + "_length");
        }
        Stored(stored);
        analytics->reports.clear();
        ClientGameProgressLoader fresh;
        fresh.LoadGame();
        const std::vector<std::string> reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("while reading \"" + READ_ORDER[i] + "\""), std::string::npos) << reports[0];
    }
    // What is left the loader does not read at all.
    SettingsMap unread = wrong;
    for (const std::string& key : READ_ORDER) {
        unread.erase(key);
        unread.erase(key + "_data");
        unread.erase(key + "_length");
    }
    EXPECT_EQ(KeysOf(unread), (std::set<std::string>{"HeroesExperience", "HeroesLevel", "IsGoogleSignIn",
                                                     "SelectedDifficulty"}));
    Stored(unread);
    analytics->reports.clear();
    loader.LoadGame();
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_TRUE(analytics->reports.empty());
}

// Seeded: one stored key's text replaced by pieces of YAML, numbers and stray bytes. Each load
// either reads whole and hands the record on, or tells the key, keeps the store aside and hands
// nothing on; none crashes.
TEST_F(ProgressLoader, RandomTextInAKeyEitherReadsOrIsToldNeverCrashes) {
    static const std::string pieces[] = {"- ", ": ", "[", "]", "{", "}", ",", "\n", "  ", "#", "&a ", "*a",
                                         "!!str ", "\"", "'", "|", "---\n", "? ", "\t", "ConfigPath", "Count",
                                         "Rare", "12", "-3.5e9", "99999999999999999999", "true", "~", "\xff",
                                         std::string(1, '\0'), "<<: *a\n"};
    std::vector<std::string> textKeys;
    for (const auto& [key, value] : EVERY_KEY)
        if (std::holds_alternative<std::string>(value)) textKeys.push_back(key);
    std::mt19937 random(4702);
    int read = 0, told = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string key = textKeys[random() % textKeys.size()];
        std::string text;
        for (int n = static_cast<int>(random() % 12); n > 0; --n) text += pieces[random() % std::size(pieces)];
        SCOPED_TRACE("round " + std::to_string(round) + ": " + key + " = " + text);
        SettingsMap stored = EVERY_KEY;
        stored[key] = text;
        Stored(stored);
        handed.clear();
        analytics->reports.clear();
        backend->copies.clear();
        loader.LoadGame();
        const std::vector<std::string> reports = Reports();
        if (reports.empty()) {
            EXPECT_EQ(handed.size(), 1u);
            EXPECT_TRUE(backend->copies.empty());
            ++read;
            continue;
        }
        ++told;
        EXPECT_TRUE(handed.empty());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("while reading \"" + key + "\""), std::string::npos) << reports[0];
        ASSERT_EQ(backend->copies.size(), 1u);
        EXPECT_EQ(backend->copies[0], stored);
        // A kept key that does not read goes as well: it would fail the next start the same way.
        std::set<std::string> left = KEPT_BY_CLEAR;
        left.erase(key);
        EXPECT_EQ(KeysOf(SettingsStore::Values()), left);
    }
    EXPECT_GT(read, 20);
    EXPECT_GT(told, 100);
}

// The three kept values are kept only while they read: one that does not read is cleared as well
// and named in the log, so the start after the restart reads the store and restores what is left.
TEST_F(ProgressLoader, AKeptValueThatDoesNotReadIsClearedTooAndTheStartAfterTheRestartReads) {
    struct Case {
        std::string key;
        Platform::SettingsValue value;
        std::string alsoDamaged; // a key read earlier that fails first, when not empty
    };
    const std::vector<Case> cases{
        {"UnlockedLocations", std::string("[1, 2, [3"), ""},
        {"UnlockedLocations", 5, ""},
        {"LeveledUpHeroes", 4, ""},
        {"LeveledUpHeroes", std::string("- [heroes/novice/hero"), ""},
        {"IsFirstCampaignCompleted", std::string("yes"), ""},
        {"UnlockedLocations", std::string("{1: ["), "UserExperience"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + (c.alsoDamaged.empty() ? "" : " behind " + c.alsoDamaged));
        handed.clear();
        SettingsMap stored = EVERY_KEY;
        stored[c.key] = c.value;
        if (!c.alsoDamaged.empty()) stored[c.alsoDamaged] = std::string("not a number");
        Stored(stored);
        Platform::ScopedLogCapture log;
        loader.LoadGame();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "The kept value \"" + c.key + "\" does not read"));
        std::set<std::string> left = KEPT_BY_CLEAR;
        left.erase(c.key);
        ExpectToldAndCleared(left);

        // The restarted game: the same store, saved by the restart, read again.
        SettingsStore::Reload();
        handed.clear();
        ClientGameProgressLoader restarted;
        restarted.OnLoadGameData.AddListener([this](const Record& record) { handed.push_back(record); });
        restarted.LoadGame();
        ASSERT_EQ(handed.size(), 1u) << "the store reads now";
        EXPECT_FALSE(scene.errorUI->IsOpen());
        const GameProgressData& r = *handed[0];
        EXPECT_EQ(r.IsFirstCampaignCompleted, c.key != "IsFirstCampaignCompleted");
        EXPECT_EQ(r.UnlockedLocations.has_value(), c.key != "UnlockedLocations");
        EXPECT_EQ(r.LeveledUpHeroes.has_value(), c.key != "LeveledUpHeroes");
    }
}

// The restart after a failed load happens once: a start that the restart made and that fails
// again says so and goes on from the cleared store, a new game, without another restart.
TEST_F(ProgressLoader, AStartMadeByTheRestartThatFailsAgainGoesOnWithoutRestarting) {
    SettingsMap stored = EVERY_KEY;
    stored["UserExperience"] = std::string("not a number");
    Stored(stored);
    ::setenv(ClientGameProgressLoader::RESTARTED_MARK, "1", 1);
    loader.LoadGame();
    EXPECT_EQ(std::getenv(ClientGameProgressLoader::RESTARTED_MARK), nullptr) << "not carried any further";
    ASSERT_EQ(handed.size(), 1u) << "the empty record goes on to the start-up";
    EXPECT_FALSE(handed[0]->UserExperience);
    EXPECT_FALSE(handed[0]->UnlockedLocations);
    EXPECT_EQ(KeysOf(SettingsStore::Values()), KEPT_BY_CLEAR);
    ASSERT_EQ(backend->copies.size(), 1u);
    EXPECT_EQ(backend->copies[0], stored);
    ASSERT_TRUE(scene.errorUI->IsOpen());
    EXPECT_EQ(scene.errorUI->MessageKey(), "errors.fail-load-go-on");
    scene.errorUI->closeButton->Click();
    EXPECT_EQ(Platform::Application::Recording()->restartCount, 0);

    // The restart of a failed load carries the mark into the next start, and only there.
    handed.clear();
    Stored(stored);
    ClientGameProgressLoader next;
    next.LoadGame();
    ASSERT_TRUE(scene.errorUI->IsOpen());
    EXPECT_EQ(scene.errorUI->MessageKey(), "errors.fail-load");
    scene.errorUI->closeButton->Click();
    EXPECT_EQ(Platform::Application::Recording()->restartCount, 1);
    EXPECT_EQ(std::getenv(ClientGameProgressLoader::RESTARTED_MARK), nullptr)
        << "a restart that did not replace the program leaves no mark behind";
}

// A settings file the store could not read was set aside at load: the store is empty, which must
// not start a new game in silence.
class SetAsideSettingsFile : public ProgressLoader {
protected:
    void SetUp() override {
        ProgressLoader::SetUp();
        dir = std::filesystem::temp_directory_path() / ("brevane-loader-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / "settings.dat";
    }
    void TearDown() override {
        ProgressLoader::TearDown();
        std::filesystem::remove_all(dir);
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::filesystem::path dir, file;
};

TEST_F(SetAsideSettingsFile, IsToldAsALoadFailureAndTheFileStaysKept) {
    SettingsStore::Reset();
    for (const auto& [key, value] : EVERY_KEY) std::visit([&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, int32_t>) SettingsStore::SetInt(key, v);
        else if constexpr (std::is_same_v<V, float>) SettingsStore::SetFloat(key, v);
        else SettingsStore::SetString(key, v);
    }, value);
    std::string damaged = Platform::FileSettingsBackend::Encode(SettingsStore::Values());
    damaged.resize(damaged.size() / 2);
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged; }
    auto fileBackend = std::make_shared<Platform::FileSettingsBackend>(file);
    SettingsStore::UseBackend(fileBackend);
    const auto aside = SettingsStore::SetAsideAtLoad();
    ASSERT_TRUE(aside);

    Platform::ScopedLogCapture log;
    loader.LoadGame();
    EXPECT_TRUE(handed.empty());
    const std::vector<std::string> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("damaged"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("(kept as " + aside->keptAs.filename().string() + ")"), std::string::npos) << reports[0];
    EXPECT_EQ(reports[0].find(dir.string()), std::string::npos) << "no folder in the report";
    EXPECT_TRUE(log.Contains(LogLevel::Error, aside->keptAs.filename().string()));
    ASSERT_TRUE(scene.errorUI->IsOpen());
    EXPECT_EQ(scene.errorUI->MessageKey(), "errors.fail-load");
    scene.errorUI->closeButton->Click();
    EXPECT_EQ(Platform::Application::Recording()->restartCount, 1);
    // The damaged file is where the store put it, as it was; the restart saved a new one beside it.
    EXPECT_EQ(Read(aside->keptAs), damaged);
    EXPECT_TRUE(std::filesystem::exists(file));
    SettingsStore::Reload();
    EXPECT_FALSE(SettingsStore::SetAsideAtLoad());
    EXPECT_TRUE(SettingsStore::Values().empty());
}

} // namespace
} // namespace ProgressLoaderTest
