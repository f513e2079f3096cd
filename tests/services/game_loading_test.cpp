// The stored progress applied at start-up: each step on the small records of
// tests/config-fixtures/progress/, the stale paths and double equips that must not cost the player
// anything, and the failure path that keeps a copy and restarts.
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

#include "battle/unit_class.h"
#include "interfaces/api/cloud_saving.h"
#include "interfaces/api/game_apis.h"
#include "interfaces/stored/date_time.h"
#include "items/item_types.h"
#include "meta/game_progress_data.h"
#include "interfaces/api/progress_api.h"
#include "app/initial_entities_controller.h"
#include "interfaces/injection.h"
#include "interfaces/overlays/error_ui.h"
#include "battle/self_component.h"
#include "ecs/ecs.h"
#include "ecs/engine/action_attempter.h"
#include "ecs/group.h"
#include "items/calendar_components.h"
#include "items/calendar_system.h"
#include "items/client_equipment_api.h"
#include "items/daily_quest_components.h"
#include "items/daily_quest_system.h"
#include "items/equipment_components.h"
#include "items/group_components.h"
#include "items/item_events.h"
#include "items/ownership_components.h"
#include "items/reward_markers.h"
#include "items/user_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_events.h"
#include "meta/campaign_hero_component.h"
#include "meta/campaign_markers.h"
#include "meta/campaign_run_markers.h"
#include "meta/campaign_system.h"
#include "meta/client_perk_selection.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "meta/level_events.h"
#include "meta/morale_components.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/local_saved_games.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "platform/time.h"
#include "presentation/screen_events.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/items.h"
#include "registry/nodes/meta.h"
#include "registry/nodes/ui_screens.h"
#include "services/cloud/client_cloud_saving.h"
#include "services/cloud/cloud_saving.h"
#include "interfaces/net/net_time.h"
#include "services/progress/client_game_progress_loader.h"
#include "services/progress/client_game_progress_saver.h"
#include "services/progress/saving_system.h"
#include "services/progress/game_loading_system.h"
#include "services/session_components.h"
#include "skills/unit_skill_components.h"
#include "tests/support/fixture_configs.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "meta/tutorial_events.h"
#include "meta/tutorial_progress_components.h"
#include "ui/screens/loading_screen.h"
#include "ui/screens/screen_components.h"

namespace GameLoadingTest {
namespace {

using namespace Brevane;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::SettingsStore;
using Slots = GameProgressSlots;

// The 64-bit type matters: tick counts of whole hours are added to and taken from full DateTime
// ticks, which would overflow 32 bits. Tests write offsets as a number of hours times this value.
constexpr int64_t TICKS_PER_HOUR = Utils::DateTime::TICKS_PER_SECOND * 60 * 60;

// A loader that hands over the record the test filled.
class RecordLoader final : public IGameProgressLoader {
public:
    // The listeners run inside this call, so once LoadGame returns, the restore has done whatever
    // it does without waiting for a frame, and a test can check right after it. They get the same
    // record object that the test holds, so what the restore clears in it shows through Record().
    void LoadGame() override { OnLoadGameData.Invoke(record); }
    std::shared_ptr<::Brevane::GameProgressData> GameProgressData() const override { return record; }
    // A new loader starts with a record whose optional fields are unset, which stands for a store
    // without those keys. Tests fill just the fields that their case is about.
    std::shared_ptr<::Brevane::GameProgressData> record = std::make_shared<::Brevane::GameProgressData>();
};

// Two reports are kept for checking, the loading troubles and the count of cloud load errors. The
// other overrides are empty and exist because the interface requires them.
class TroubleAnalytics final : public Analytics::IGameAnalytics {
public:
    void StartSession() override {}
    void EndSession() override {}
    void SetTutorialProgress(int32_t) override {}
    void SetTutorialFinished() override {}
    void SetTutorialSkipped() override {}
    void SetTutorialStarted() override {}
    void LoseInTutorial(int32_t) override {}
    void SelectPerk(const std::string&, const std::vector<std::string>&) override {}
    void LoseCampaignBattle(const std::string&, int32_t, int32_t) override {}
    void SaveLoadingTrouble(const std::string& text) override { troubles.push_back(text); }
    void BossSelectedEvent(const std::string&) override {}
    void BuyLocation(int32_t) override {}
    void BuyHero(const std::string&) override {}
    void CloudLoadError() override { ++cloudLoadErrors; }
    // One entry per failed restore, so its size tells how often the failure path ran.
    std::vector<std::string> troubles;
    // Goes up once per finished series of three failed cloud loads, not once per failed load: six
    // failures in two series give 2.
    int cloudLoadErrors = 0;
};

// A cloud summary service whose next loads fail as often as the test says.
class ScriptedCloud final : public ICloudSaving {
public:
    const ::Brevane::CloudSaveData& CloudSaveData() const override { return data; }
    // Exactly one of the callbacks is due for a call, and it runs before LoadGame returns. The
    // waiting between attempts therefore comes entirely from the caller, which lets the tests
    // measure it in frames.
    void LoadGame(LoadCallback onLoad, ErrorCallback onError) override {
        // Counted before the outcome is known, so failed attempts are included: two failures and a
        // success leave 3.
        ++loads;
        if (failures > 0) {
            // The budget shrinks with each failed call. With failures at 2 the first and second
            // calls fail and the third one delivers the data.
            --failures;
            if (onError) onError("errors.no-connection");
            return;
        }
        if (onLoad) onLoad(data);
    }
    // This replaces the whole summary, while the single-field changes below do nothing. A scripted
    // summary thus stays as the test wrote it even when the game reports progress during a case.
    void SaveData(const ::Brevane::CloudSaveData& record) override { data = record; }
    void SaveTutorial(int32_t) override {}
    void IncreaseTotalHard(int64_t) override {}
    void SetHard(int64_t) override {}
    void AddUnlockedLocation(int32_t) override {}
    void AddUnlockedHero(const std::string&) override {}

    ::Brevane::CloudSaveData data;
    int failures = 0;
    int loads = 0;
};

// Notes every equip and unequip before the equipment system handles it, with the thing's level.
class EquipRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "GameLoadingEquipRecorder";
    // Static because the registry creates the system from its type, so the test has no instance to
    // hand a list to. Null switches the notes off; the fixture points it at its own vector and
    // must clear it before that vector dies.
    static inline std::vector<std::string>* log = nullptr;

    void Unequipped(UnequipEvent&, Nodes::EquipmentSystem_EquipableNode& node) { Note("unequip", node); }
    void Equipped(EquipEvent&, Nodes::EquipmentSystem_EquipableNode& node) { Note("equip", node); }
    static void Bind(OstrumEcs::Binder<EquipRecorder>& b) {
        // The low order number puts these handlers ahead of the equipment system. The level noted
        // with an unequip is therefore the one the item still had while worn, which the slot item
        // test reads as L1 followed by L3.
        b.On<&EquipRecorder::Unequipped>(-1000);
        b.On<&EquipRecorder::Equipped>(-1000);
    }

private:
    static void Note(const std::string& what, Nodes::EquipmentSystem_EquipableNode& node) {
        // Not every equipable thing has to carry a level; without the component the note ends in
        // "L-" instead of a number.
        const auto* level = node.GetEntity().Get<LevelComponent>();
        if (log)
            log->push_back(what + " " + node.GetEntity().ConfigPath.value_or("?") + " L" +
                           (level ? std::to_string(level->Level) : std::string("-")));
    }
};

// Notes what the end of start-up and the campaign restore send, before the game's systems see it.
class EndOfStartUpRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "GameLoadingEndOfStartUpRecorder";
    // The same arrangement as in the recorder above: a list owned by the fixture, reached through
    // a static pointer, with null meaning that nothing is noted.
    static inline std::vector<std::string>* log = nullptr;

    void Tutorial(SetTutorialProgressEvent& e, OstrumEcs::EntityStubNode&) { Note("tutorial " + std::to_string(e.Progress)); }
    // The node type narrows this handler to the player's hard currency, so the count changes that
    // tests send to gold leave no line here. The delta is noted, not the new count: 150 becoming
    // 120 reads "hard -30".
    void Hard(ChangeCountEvent& e, Nodes::TopPanelSystem_SelfHardCurrencyNode&) { Note("hard " + std::to_string(e.Delta)); }
    void Screen(ChangeScreenEvent& e, OstrumEcs::EntityStubNode&) {
        // The pointer form of any_cast gives null when the data is absent or of another type,
        // where the reference form would throw.
        const auto* unit = std::any_cast<UnitClass>(&e.Data);
        // Three shapes are possible: the bare screen number, the number with a unit class, and the
        // number followed by " data" for a payload of another type. The last one makes a
        // comparison fail if a screen is opened with data that the test did not expect.
        Note("screen " + std::to_string(static_cast<int>(e.ScreenType)) +
             (unit ? " unit " + std::to_string(static_cast<int>(*unit)) : std::string(e.Data.has_value() ? " data" : "")));
    }
    static void Bind(OstrumEcs::Binder<EndOfStartUpRecorder>& b) {
        b.On<&EndOfStartUpRecorder::Tutorial>(-1000);
        b.On<&EndOfStartUpRecorder::Hard>(-1000);
        b.On<&EndOfStartUpRecorder::Screen>(-1000);
    }

private:
    static void Note(const std::string& line) {
        if (log) log->push_back(line);
    }
};

// The summary's lists set from pieces, whether they are held as lists or as ","-prefixed text.
[[maybe_unused]] void SetPieces(std::string& field, const std::vector<std::string>& pieces) {
    // Each piece is written with a comma before it, so {"", "2"} becomes ",,2" and an empty list
    // leaves an empty text. The previous content goes first because the pieces are appended.
    field.clear();
    for (const std::string& piece : pieces) field += "," + piece;
}
// The overloads let a test name its pieces once, whichever type the summary's field has; the
// compiler picks the matching one.
[[maybe_unused]] void SetPieces(std::vector<std::string>& field, const std::vector<std::string>& pieces) { field = pieces; }
[[maybe_unused]] void SetPieces(std::vector<int32_t>& field, const std::vector<std::string>& pieces) {
    // Empty pieces are dropped because std::stoi throws on them, as it does on text without a
    // leading number. {"", "2", "2", "5"} becomes 2, 2, 5: the duplicate stays, so the merge still
    // has something to filter out.
    field.clear();
    for (const std::string& piece : pieces)
        if (!piece.empty()) field.push_back(std::stoi(piece));
}

// Builds one record entry. An omitted level or experience stays unset, which is different from a
// stored 0, and Count keeps the default of the struct, so a test for a stack sets it afterwards.
SavedItemData Item(const std::string& path, std::optional<int32_t> level = std::nullopt,
                   std::optional<int64_t> exp = std::nullopt, bool equipped = false) {
    SavedItemData item;
    item.ConfigPath = path;
    item.Level = level;
    item.Exp = exp;
    item.IsEquipped = equipped;
    return item;
}

// Start-up as far as the hand-over: the game's systems (the loading system subscribed to the
// locator's loader), the user with the default items of the fixture, nothing restored yet.
class GameLoading : public ::testing::Test {
protected:
    // The settings backend is made here and not in StartUp, so a second StartUp within a test
    // finds what the first one stored. Tests with a table of cases also call SetUp and TearDown
    // themselves for each case, inside the pair that gtest calls, so both have to cope with being
    // repeated.
    void SetUp() override {
        backend = std::make_shared<Platform::MemorySettingsBackend>();
        StartUp();
    }
    // A start of the game on the settings that the backend holds; with the game's own loader, the
    // record comes from the store as the game reads it, and the summary is the guest's, kept there
    // too, or with a local profile the signed-in player's, in the saved-game slot of slotFolder.
    void StartUp(bool gameLoader = false, bool localProfile = false) {
        // The previous start is dropped before anything new is built, because this method also
        // runs on top of a live one when a test restarts the game. Entities, scenes and injected
        // services of the old start must not leak into the new one.
        TestSupport::ResetGameState();
        Platform::SceneManager::Reset();
        Platform::Application::Reset();
        errors.clear();
        SettingsStore::UseBackend(backend);
        // The scene has an empty body: it gives the end of start-up something to ask for and lets
        // a later frame open it, without building a real menu.
        Platform::SceneManager::RegisterScene("Main", [] {});
        // The client clock is set from the local one before any system reads it, since the
        // calendar and the daily flags are judged by client time and the tests compare against
        // that same clock.
        Ostrum::Net::NetTime::SetServerTime(Ostrum::Net::NetTime::LocalNow());
        // Only lines of level Error are collected, so a test that expects no errors still passes
        // with warnings. The sink captures this fixture, which is why TearDown resets the log.
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(message);
        });
        // Created for every start, also when the game's own loader is used, so Record() always has
        // an object behind it. Each start brings a new, unfilled record: fill it after SetUp, not
        // before.
        loader = std::make_shared<RecordLoader>();
        analytics = std::make_shared<TroubleAnalytics>();
        Injection::PROGRESS_LOADER = loader;
        // From here on the injected loader is not the one in the loader field. Load() and Record()
        // then no longer reach the game, and a test has to call LoadGame on the injected loader.
        if (gameLoader) Injection::PROGRESS_LOADER = std::make_shared<ClientGameProgressLoader>();
        Injection::PROGRESS_SAVER = std::make_shared<ClientGameProgressSaver>();
        Injection::GAME_ANALYTICS = analytics;
        cloud = std::make_shared<ScriptedCloud>();
        // With the summary at the held count, the merge changes the hard currency by 0 in tests
        // that do not care about it. A test that leaves this line's value alone can still expect
        // 150 afterwards.
        cloud->data.Hard = 150; // as the defaults hold
        Injection::CLOUD_SAVING = cloud;
        // As with the loader, the scripted cloud stays reachable through the field but is no
        // longer the one the game asks, so its counters say nothing in these starts.
        if (gameLoader) Injection::CLOUD_SAVING = std::make_shared<ClientCloudSaving>();
        // Checked last, so the signed-in player's service replaces whichever one was chosen above.
        // The test must have set slotFolder by now, and must leave it unchanged for the second
        // start to find the first one's slot.
        if (localProfile) {
            Platform::Services::SetGameServices(std::make_shared<Platform::LocalSavedGames>(slotFolder));
            Injection::CLOUD_SAVING = std::make_shared<CloudSaving>();
        }
        Injection::ACTION_ATTEMPTER = std::make_shared<Ostrum::Utils::ActionAttempter>();
        // The saving system listens to both once start-up switches it on.
        Injection::EQUIPMENT_API = std::make_shared<ClientEquipmentApi>();
        Injection::PERK_API = std::make_shared<ClientPerkSelection>();
        errorUI = Platform::SceneObject::Create("Errors")->AddBehaviour<Ostrum::Quarn::ErrorUI>();
        Injection::ERROR_UI = Platform::Ref<Ostrum::Quarn::ErrorUI>(errorUI);
        // The registry starts after the injected services are in place, because the loading system
        // subscribes to the loader it finds there. Started earlier, it would listen to no loader
        // or to the one of the previous start.
        TestSupport::StartGameRegistry<EquipRecorder, EndOfStartUpRecorder>();
        // The list is emptied before the recorder gets it, so a restart does not mix its notes
        // with those of the start before. Building the default items below can still add equips,
        // which tests clear when they count from zero.
        equips.clear();
        EquipRecorder::log = &equips;
        sent.clear();
        EndOfStartUpRecorder::log = &sent;
        OstrumEcs::EcsConfigService* configs = TestSupport::StartFixtureConfigs(
            std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "progress");
        // Published before the initial entities are made, since the user's default items are built
        // from configuration paths. Later, tests use the same service to create further items.
        Injection::CONFIG_SERVICE = configs;
        initial = Platform::SceneObject::Create("Initial")->AddBehaviour<InitialEntitiesController>();
        // The user and the default items come into being here, ahead of any restore. Restored
        // heroes and slot items are laid onto these entities, so they must exist first.
        initial->CreateInitialEntities();
        initial->CreateSessionEntity();
        // As in the game, the start-up objects outlive the opening of "Main".
        for (Platform::Behaviour* kept : std::initializer_list<Platform::Behaviour*>{initial, errorUI, configs})
            Platform::SceneObject::DontDestroyOnLoad(kept->GetSceneObject());
    }
    void TearDown() override {
        // The recorders outlive no test: their static pointers aim at vectors of this fixture and
        // would dangle once it is destroyed.
        EquipRecorder::log = nullptr;
        EndOfStartUpRecorder::log = nullptr;
        Platform::Log::Reset();
        TestSupport::ResetGameState();
        Platform::SceneManager::Reset();
        // Takes the settings store off this test's backend, so the next test does not read keys
        // stored here.
        SettingsStore::Reset();
        Platform::Services::Reset();
        // Only a test that chose a folder has one to remove. The guard keeps the other tests from
        // touching the file system.
        if (!slotFolder.empty()) std::filesystem::remove_all(slotFolder);
    }

    // The reference belongs to the current loader and dies with it at the next StartUp, so it is
    // fetched again on each use instead of being kept.
    GameProgressData& Record() { return *loader->record; }
    // The record handed over as the loader does it; answers what the restore answered.
    void Load() { loader->LoadGame(); }
    // Calls the restore itself instead of going through the loader's event, because only this way
    // does the test see the answer. Tests that check the error message or the move to the menu use
    // Load() instead.
    bool Restore() { return Ecs::GetSystem<GameLoadingSystem>().TryLoadProgress(Record()); }

    EntityPtr User() const { return initial->UserEntity(); }
    // Looks among the entities made at start-up, not among restored ones, so finding changes here
    // proves that a stored entry landed on its default. The answer is null for an unknown path,
    // and callers use it unchecked.
    EntityPtr Default(const std::string& path) const {
        for (const EntityPtr& e : initial->DefaultItems())
            if (e->ConfigPath == path) return e;
        return nullptr;
    }
    // Searches the live entities in the user's possession, so defaults and restored items both
    // count. Several copies of one path give several entries, in node order.
    static std::vector<EntityPtr> Possessions(const std::string& path) {
        std::vector<EntityPtr> found;
        for (const auto& node : Ecs::NodesOf<Nodes::EquipmentSystem_UserGaveItemNode>())
            if (node->EntityPtr()->ConfigPath == path) found.push_back(node->EntityPtr());
        return found;
    }
    // Null means either none or more than one. A test using it therefore also notices an item that
    // was restored twice.
    static EntityPtr One(const std::string& path) {
        const auto found = Possessions(path);
        return found.size() == 1 ? found[0] : nullptr;
    }
    static std::vector<std::string> Skills(const EntityPtr& hero) {
        return hero->Get<SkillsConfigsComponent>()->SkillsConfigPaths;
    }
    // Returns the address of the group the item is worn in, or null when it is not worn. Tests
    // compare it with the group of the user or of a hero, which tells the very same wearer and not
    // just an equal one.
    static OstrumEcs::GroupComponent* EquippedIn(const EntityPtr& item) {
        const auto* equipped = item->Get<EquippedComponent>();
        return equipped ? equipped->GroupParent.get() : nullptr;
    }
    // Both pieces must stand in the same line. Two separate errors, one with the key and one with
    // the path, would not satisfy it.
    bool Logged(const std::string& a, const std::string& b = "") const {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& line) {
            return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
        });
    }

    // Holds the stored settings for the length of a SetUp, across restarts, and also the copies
    // that the failure path makes.
    std::shared_ptr<Platform::MemorySettingsBackend> backend;
    std::shared_ptr<RecordLoader> loader;
    std::shared_ptr<TroubleAnalytics> analytics;
    std::shared_ptr<ScriptedCloud> cloud;
    Ostrum::Quarn::ErrorUI* errorUI = nullptr;
    InitialEntitiesController* initial = nullptr;
    // Filled by the log sink for the current start only; StartUp empties it, so a restart is
    // judged by its own errors.
    std::vector<std::string> errors;
    std::vector<std::string> equips;
    std::vector<std::string> sent;
    // Empty except in the local profile test, which sets it before starting the game.
    std::filesystem::path slotFolder;
};

TEST_F(GameLoading, AnEmptyRecordSelectsTheDefaultHeroStartsTheCalendarAndResetsTheDailyFlags) {
    // The perks are put into the store, not into the record. The record says that there is no
    // campaign, and the load is expected to remove the leftover key.
    Slots::CAMPAIGN_PERKS.SetToPrefs(std::make_shared<std::vector<SavedItemData>>());
    // Level and number of possessions are taken before the load, so the checks below need not know
    // the fixture's numbers.
    const int32_t userLevel = User()->Get<LevelComponent>()->Level;
    const std::size_t entities = Ecs::NodesOf<Nodes::EquipmentSystem_UserGaveItemNode>().size();

    Load();

    // The message reads the first error, which exists whenever it is built: gtest evaluates the
    // streamed part only when the check fails, so an empty list is not touched.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(Default("heroes/healer")->Has<SelectedComponent>());
    // The fallback is written back, so the store names the hero that was really selected and the
    // next start reads a valid path.
    EXPECT_EQ(Slots::SELECTED_HERO.GetFromPrefs(), "heroes/healer");
    EXPECT_FALSE(Slots::CAMPAIGN_PERKS.HasValue()); // no campaign: the stored perks go
    const CalendarStateComponent* calendar = CalendarSystem::GetState();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->TakenCount, 0);
    // A new calendar has taken nothing, and its streak stands at -1 and not 0: the played game
    // test uses 0 together with one taken reward.
    EXPECT_EQ(calendar->StreakCount, -1);
    // The exact time is not known to the test; it only must not lie in the future of the client
    // clock.
    EXPECT_LE(calendar->LastTakingTime, Ostrum::Net::NetTime::ClientTime().Ticks);
    EXPECT_TRUE(Slots::DAILY_REWARD_LAST_UPDATE_TIME.HasValue());
    // Nothing else moved.
    EXPECT_EQ(User()->Get<LevelComponent>()->Level, userLevel);
    // An equal count shows that the defaults were neither doubled nor lost by a load without
    // stored items.
    EXPECT_EQ(Ecs::NodesOf<Nodes::EquipmentSystem_UserGaveItemNode>().size(), entities);
    EXPECT_FALSE(User()->Has<FirstCampaignCompletedComponent>());
    EXPECT_TRUE(Default("heroes/locked")->Has<HeroLockedComponent>());
    // The summary loads at once: start-up ends in the main menu.
    EXPECT_TRUE(Platform::SceneManager::HasPendingLoad());
    EXPECT_FALSE(errorUI->IsOpen());
}

TEST_F(GameLoading, TheDailyFlagsLastADayFromTheirReset) {
    struct Case {
        int64_t hoursAgo;
        bool kept;
    };
    // One hour on each side of the 24-hour limit. The margin is wide enough that the time the test
    // itself takes does not tip a case over.
    for (const Case c : {Case{23, true}, Case{25, false}}) {
        SCOPED_TRACE(c.hoursAgo);
        // Each case gets a start of its own, since a restore changes the user and the store. The
        // matching TearDown stands at the end of the loop body.
        SetUp();
        const int64_t stored = Ostrum::Net::NetTime::ClientTime().Ticks - c.hoursAgo * TICKS_PER_HOUR;
        Record().DailyRewardsLastUpdateTime = Utils::DateTime{stored};
        Ostrum::Utils::BoolArray flags;
        // A single flag in the middle, so a restore that dropped or shifted the flags would be
        // seen.
        flags.Set(2, true);
        Record().DailyRewardsCount = flags;
        ASSERT_TRUE(Restore());
        const auto& state = DailyQuestSystem::GetDailyQuestState()->Get<DailyQuestStateComponent>();
        EXPECT_EQ(state.ReachedDailyReward.Get(2), c.kept);
        if (c.kept) {
            EXPECT_EQ(state.DailyRewardLastUpdateTime, stored);
            EXPECT_FALSE(Slots::DAILY_REWARD_LAST_UPDATE_TIME.HasValue()); // nothing to store
        } else {
            // The reset time is 08:00 of the current day and not the moment of loading. The
            // remainder takes off the hours since midnight: at 13:30 the formula gives 13:30 -
            // 13:30 + 8:00 = 08:00, and at 03:00 it gives 08:00 of the same day, which then still
            // lies ahead.
            const int64_t now = Ostrum::Net::NetTime::ClientTime().Ticks;
            const int64_t day = 24 * TICKS_PER_HOUR;
            EXPECT_EQ(state.DailyRewardLastUpdateTime, now - now % day + 8 * TICKS_PER_HOUR);
            // The component and the store must hold the same tick count, otherwise the next start
            // would measure the day from another moment.
            EXPECT_EQ(Slots::DAILY_REWARD_LAST_UPDATE_TIME.GetFromPrefs()->Ticks, *state.DailyRewardLastUpdateTime);
            EXPECT_FALSE(Slots::REACHED_DAILY_REWARD.GetFromPrefs().Get(2));
        }
        TearDown();
    }
}

// A stored hero lands on its start-up default, unlocked, with the skills of every level it has
// climbed above its record's level; an auto-levelling hero takes the higher of its stored level
// and the level its experience reaches.
TEST_F(GameLoading, AStoredHeroIsRestoredOntoItsDefaultWithTheSkillsOfItsLevels) {
    struct Case {
        std::optional<int32_t> level;
        std::optional<int64_t> exp;
        int32_t expected;
        std::vector<std::string> skills;
    };
    // A hero at level n knows n - 1 skills: level 3 gives two, level 4 gives three, level 1 none.
    // In the second row the experience of 650 reaches level 3 and beats the stored 1; in the
    // first, 150 reaches less than the stored 3, which stays.
    const Case cases[] = {
        {3, 150, 3, {"skills/first", "skills/second"}}, // the stored level stands above its stage
        {1, 650, 3, {"skills/first", "skills/second"}}, // saved before its level-up
        {4, std::nullopt, 4, {"skills/first", "skills/second", "skills/third"}},
        {1, 50, 1, {}},
        {std::numeric_limits<int32_t>::max(), std::nullopt, 1, {}}, // beyond its stages: refused
        {-3, 650, 3, {"skills/first", "skills/second"}},            // the experience still counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        SetUp();
        // The locked hero is stored at level 0 and still has to come out unlocked: being listed in
        // the record is what counts, not its level.
        Record().UserHeroes = {Item("heroes/healer", c.level, c.exp), Item("heroes/locked", 0)};
        Record().UserItems = std::vector<SavedItemData>{};
        ASSERT_TRUE(Restore());
        // One entity for the path means that the stored hero was merged into the default and did
        // not appear beside it.
        ASSERT_EQ(Possessions("heroes/healer").size(), 1u);
        const EntityPtr healer = Default("heroes/healer");
        EXPECT_EQ(healer->Get<LevelComponent>()->Level, c.expected);
        EXPECT_EQ(Skills(healer), c.skills);
        // Levels made up for during the restore are old news to the player, so they must not leave
        // the mark of a fresh level-up.
        EXPECT_FALSE(healer->Has<HeroLeveledUpMarkComponent>());
        EXPECT_FALSE(Default("heroes/locked")->Has<HeroLockedComponent>());
        TearDown();
    }
}

// The level of an equipped item is changed unequipped, and it is equipped again where the record
// (or, for a slot item, its kind) says so.
TEST_F(GameLoading, EquippedPossessionsComeBackEquippedAtTheirStoredLevels) {
    const EntityPtr slot = Default("items/slots/weapon");
    // The case needs an item that is worn from the start. Without this the unequip and equip pair
    // checked below would have no reason to occur.
    ASSERT_NE(EquippedIn(slot), nullptr);
    // Drops the equips noted while the defaults were built, so that the first entries belong to
    // the restore.
    equips.clear();
    // The list is empty but set. A record with items and no hero list at all cannot be restored,
    // as the failure test further down shows.
    Record().UserHeroes = std::vector<SavedItemData>{};
    // The weapon is stored as not equipped and still has to return to its slot, because its kind
    // decides. Of the two swords the stored flag decides: the one at level 2 is worn, the one at
    // level 5 is not.
    Record().UserItems = {Item("items/slots/weapon", 3, 260, false), Item("items/sword", 2, std::nullopt, true),
                          Item("items/sword", 5)};
    ASSERT_TRUE(Restore());
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(slot->Get<LevelComponent>()->Level, 3);
    EXPECT_EQ(slot->Get<ExperienceComponent>()->Experience, 260);
    // The slot item leaves its slot at its old level and takes it again at the new one.
    EXPECT_EQ(std::vector<std::string>(equips.begin(), equips.begin() + 2),
              (std::vector<std::string>{"unequip items/slots/weapon L1", "equip items/slots/weapon L3"}));
    EXPECT_EQ(EquippedIn(slot), User()->Get<UserGroupComponent>());
    const auto swords = Possessions("items/sword");
    ASSERT_EQ(swords.size(), 2u);
    EXPECT_EQ(EquippedIn(swords[0]), User()->Get<UserGroupComponent>());
    EXPECT_EQ(EquippedIn(swords[1]), nullptr);
    // Two entities share one path here, so the levels are compared as a sorted pair, which shows
    // that both entries survived with their own level.
    std::vector<int32_t> levels{swords[0]->Get<LevelComponent>()->Level, swords[1]->Get<LevelComponent>()->Level};
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (std::vector<int32_t>{2, 5}));
}

// An item stored equipped on the user and listed in the selected hero's build ends on the hero,
// not left in the user's slot with the hero bare.
TEST_F(GameLoading, AnItemOfTheHeroesBuildStoredEquippedEndsOnTheHero) {
    Record().UserHeroes = {Item("heroes/healer", 1)};
    // Being equipped puts the sword into the user's group first. The build then claims the same
    // sword for the hero, so it has to change wearer during the restore.
    Record().UserItems = {Item("items/sword", 1, std::nullopt, true)};
    Record().HeroesBuilds = std::map<std::string, std::vector<std::string>>{
        {"heroes/healer", {"items/sword", "items/no-longer-owned"}}};
    ASSERT_TRUE(Restore());
    const EntityPtr sword = One("items/sword");
    ASSERT_NE(sword, nullptr);
    // The wearer is compared by group: the hero's own unit group, not the group of the user who
    // possesses the sword.
    EXPECT_EQ(EquippedIn(sword), Default("heroes/healer")->Get<UnitGroupComponent>());
    EXPECT_FALSE(Logged("already equipped"));
}

// Two copies of one item in a build: each copy is worn once.
TEST_F(GameLoading, TwoCopiesOfOneItemInTheBuildAreBothWorn) {
    Record().UserHeroes = {Item("heroes/healer", 1)};
    // Both copies are stored as worn and differ in level, so they cannot be taken for one entry.
    Record().UserItems = {Item("items/sword", 1, std::nullopt, true), Item("items/sword", 2, std::nullopt, true)};
    // The build names the path twice. A lookup by path alone would find the first copy both times
    // and leave the second unworn, so the restore has to pass over a copy that it has already
    // placed.
    Record().HeroesBuilds = std::map<std::string, std::vector<std::string>>{{"heroes/healer", {"items/sword", "items/sword"}}};
    ASSERT_TRUE(Restore());
    const auto swords = Possessions("items/sword");
    ASSERT_EQ(swords.size(), 2u);
    for (const EntityPtr& sword : swords) EXPECT_EQ(EquippedIn(sword), Default("heroes/healer")->Get<UnitGroupComponent>());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A stored path the content no longer has loses that one entry, logged with its key and path;
// everything else is restored.
TEST_F(GameLoading, AStalePathLosesOnlyItsOwnEntry) {
    struct Case {
        const char* key;
        std::function<void(GameProgressData&)> fill;
    };
    // Where a list can hold it, a good entry follows the stale one, so a restore that stopped at
    // the bad path would lose it.
    const Case cases[] = {
        {"UserItems", [](GameProgressData& d) { d.UserItems = {Item("items/retired"), Item("items/sword", 4)}; }},
        {"RewardItems", [](GameProgressData& d) { d.RewardItems = {Item("items/retired"), Item("items/sword", 4)}; }},
        {"CampaignPerks", [](GameProgressData& d) { d.CampaignPerks = {Item("items/retired")}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SetUp();
        // The hero's level here and the user's level below have nothing to do with the stale
        // entry. They are checked afterwards to show that the rest of the record arrived.
        Record().UserHeroes = {Item("heroes/healer", 3)};
        // Supplies the item list for the cases that do not fill it themselves; the "UserItems"
        // case replaces it in the next step.
        if (!Record().UserItems) Record().UserItems = std::vector<SavedItemData>{};
        c.fill(Record());
        Record().UserLevel = 7;
        // Uses the full load and not Restore(), because the check includes that no message opens
        // and that start-up still goes on to the menu.
        Load();
        EXPECT_FALSE(errorUI->IsOpen());
        // Key and path are searched with their quotation marks and in one line, so whoever reads
        // the log can tell which stored list the lost entry came from.
        EXPECT_TRUE(Logged(std::string("\"") + c.key + "\"", "\"items/retired\""));
        EXPECT_EQ(User()->Get<LevelComponent>()->Level, 7);
        EXPECT_EQ(Default("heroes/healer")->Get<LevelComponent>()->Level, 3);
        EXPECT_TRUE(Platform::SceneManager::HasPendingLoad());
        TearDown();
    }
}

TEST_F(GameLoading, MissingHeroesAndBuildItemsAreSkippedAndAStaleSelectionFallsBackToTheDefault) {
    Record().SelectedHero = "heroes/retired";
    // This list, the tutorial map and the new-item list each pair a path that is gone with one
    // that is owned. The stale half must be passed over without stopping the good half.
    Record().LeveledUpHeroes = std::vector<std::string>{"heroes/retired", "heroes/healer"};
    Record().HeroesTutorialProgress = std::map<std::string, int32_t>{{"heroes/healer", 3}, {"heroes/retired", 2}};
    Record().NewItems = std::vector<std::string>{"items/retired", "items/sword"};
    Record().UserHeroes = std::vector<SavedItemData>{};
    // The sword has to be owned for the new mark to have a carrier; a path in NewItems creates
    // nothing by itself.
    Record().UserItems = {Item("items/sword")};
    Record().IsFirstCampaignCompleted = true;
    ASSERT_TRUE(Restore());
    const EntityPtr healer = Default("heroes/healer");
    EXPECT_TRUE(healer->Has<SelectedComponent>());
    // One line names both heroes, the lost selection and the one taken in its place.
    EXPECT_TRUE(Logged("\"heroes/retired\"", "\"heroes/healer\""));
    EXPECT_TRUE(healer->Has<HeroLeveledUpMarkComponent>());
    EXPECT_EQ(healer->Get<HeroTutorialProgressComponent>()->Progress, 3);
    EXPECT_TRUE(One("items/sword")->Has<NewMarkComponent>());
    EXPECT_TRUE(User()->Has<FirstCampaignCompletedComponent>());
}

TEST_F(GameLoading, RewardsStatisticsAndTheCalendarComeBackAsStored) {
    SavedItemData gold = Item("items/gold");
    gold.Count = 40;
    // One reward is a stack with a count, the other a thing with a level, since the two are
    // restored through different components.
    Record().RewardItems = {gold, Item("items/sword", 6)};
    CampaignStatisticsComponent stats;
    // The value 120.5 has an exact binary form, so the plain equality check further down holds.
    stats.TotalHeal = 120.5f;
    Record().CampaignStatistics = stats;
    CalendarStateComponent calendar;
    // A time far in the past: if the restore refreshed the calendar instead of taking it as
    // stored, the later comparison would fail.
    calendar.LastTakingTime = 5 * TICKS_PER_HOUR;
    calendar.TakenCount = 4;
    calendar.StreakCount = 2;
    Record().CalendarState = calendar;
    Record().UserExperience = 1234;
    Record().UserLevel = 5;
    Record().CampaignRepeatProgress = std::map<int32_t, int32_t>{{0, 3}};
    CampaignProgressComponent progress;
    // These locations come from the record alone. The test calls Restore(), so it checks the list
    // as stored and not a later merge with the summary.
    progress.UnlockedLocations = {0, 1};
    Record().CampaignProgress = progress;
    BattleStatisticsComponent battle;
    battle.BossHealth = 900;
    Record().BattleStatistics = battle;
    Record().ActualCampaign = ActualCampaignDataComponent{}; // no continue screen exists yet
    Record().CampaignPerks = {Item("perks/shield")};
    ASSERT_TRUE(Restore());
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(User()->Get<ExperienceComponent>()->Experience, 1234);
    EXPECT_EQ(User()->Get<LevelComponent>()->Level, 5);
    EXPECT_EQ(User()->Get<CampaignRepeatProgressComponent>()->RepeatProgress, (std::map<int32_t, int32_t>{{0, 3}}));
    EXPECT_EQ(User()->Get<CampaignProgressComponent>()->UnlockedLocations, (std::vector<int32_t>{0, 1}));
    const auto battleNode = Ecs::FirstNode<Nodes::BattleStatisticsSystem_BattleStatisticsNode>();
    ASSERT_NE(battleNode, nullptr);
    EXPECT_EQ(battleNode->GetEntity().Name, "LoadedBattleStats");
    EXPECT_EQ(battleNode->Get<BattleStatisticsComponent>().BossHealth, 900);
    const auto perks = Ecs::NodesOf<Nodes::PerkSelectionSystem_EquippedCampaignPerkNode>();
    ASSERT_EQ(perks.size(), 1u);
    // The record names no selected hero, so the perk has to end on the default one.
    EXPECT_EQ(EquippedIn(perks[0]->EntityPtr()), Default("heroes/healer")->Get<UnitGroupComponent>());
    std::vector<std::string> rewards;
    for (const auto& node : Ecs::NodesOf<Nodes::RewardSystem_RewardItemNode>()) {
        const EntityPtr e = node->EntityPtr();
        // The line shows a count where the reward has one and the level otherwise, so "items/gold
        // x40" and "items/sword L6" each check the stored number too.
        rewards.push_back(*e->ConfigPath + (e->Has<CountComponent>() ? " x" + std::to_string(e->Get<CountComponent>()->Count)
                                                                      : " L" + std::to_string(e->Get<LevelComponent>()->Level)));
        // A restored reward is still pending. It must not already belong to the user's group, or
        // it would count as owned before it is collected.
        EXPECT_FALSE(e->Has<UserGroupComponent>());
    }
    std::sort(rewards.begin(), rewards.end());
    EXPECT_EQ(rewards, (std::vector<std::string>{"items/gold x40", "items/sword L6"}));
    const auto node = Ecs::FirstNode<Nodes::BattleStatisticsSystem_CampaignStatisticsNode>();
    ASSERT_NE(node, nullptr);
    const EntityPtr loaded = node->EntityPtr();
    EXPECT_EQ(loaded->Name, "LoadedCampaignStats");
    EXPECT_EQ(loaded->Get<CampaignStatisticsComponent>()->TotalHeal, 120.5f);
    ASSERT_NE(CalendarSystem::GetState(), nullptr);
    EXPECT_EQ(CalendarSystem::GetState()->LastTakingTime, calendar.LastTakingTime);
    EXPECT_EQ(CalendarSystem::GetState()->TakenCount, 4);
    EXPECT_EQ(CalendarSystem::GetState()->StreakCount, 2);
}

// Stored quests come back with the chest the configuration names for them; one whose chest is no
// longer configured is left out, logged, and the rest of the progress still loads.
TEST_F(GameLoading, StoredDailyQuestsComeBackWithTheirConfiguredChests) {
    // Three hours ahead, so the timer is still running when it is restored and has no reason to be
    // replaced.
    const int64_t later = Ostrum::Net::NetTime::ClientTime().Ticks + 3 * TICKS_PER_HOUR;
    Record().DailyQuestsTimers = std::map<Rarity, DailyQuestTimerData>{
        {Rarity::Common, {Rarity::Common, later, EquipmentSlotType::WEAPON}}};
    // Two stored quests, of which the Common one at location 1 has a chest in the fixture and the
    // Epic one at location 2 has none.
    Record().DailyQuests = std::vector<DailyQuestData>{{Rarity::Common, 1, EquipmentSlotType::WEAPON},
                                                       {Rarity::Epic, 2, EquipmentSlotType::WEAPON}};
    ASSERT_TRUE(Restore());
    const auto quests = Ecs::NodesOf<Nodes::DailyQuestSystem_DailyQuestNode>();
    ASSERT_EQ(quests.size(), 1u);
    const auto& quest = quests[0]->Get<DailyQuestComponent>();
    EXPECT_EQ(quest.LocationNumber, 1);
    // The record holds rarity, location and slot but no path. The chest is looked up in the
    // configuration during the restore.
    EXPECT_EQ(quest.RewardPath, "chests/common-weapon");
    EXPECT_EQ(DailyQuestSystem::GetDailyQuestState()->Get<DailyQuestStateComponent>().DailyQuestState.at(Rarity::Common)
                  .UnlockingTime,
              later);
    // The dropped quest is identified in the log by its location.
    EXPECT_TRUE(Logged("location 2"));
}

// A restore that cannot finish keeps the store as it was loaded, deletes the progress, reports it
// and tells the player; closing the message restarts the game.
TEST_F(GameLoading, ARestoreThatCannotFinishKeepsACopyClearsTheProgressAndRestartsOnClose) {
    struct Case {
        const char* name;
        std::function<void(GameProgressData&)> fill;
    };
    // Both records fail in the middle of a restore: the first has items while the hero list is
    // unset, the second gives a count to a sword, which has no count component to receive it.
    const Case cases[] = {
        {"items without heroes", [](GameProgressData& d) { d.UserItems = std::vector<SavedItemData>{}; }},
        {"a count for a thing without one",
         [](GameProgressData& d) {
             d.UserHeroes = std::vector<SavedItemData>{};
             SavedItemData sword = Item("items/sword");
             sword.Count = 3;
             d.UserItems = {sword};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Two stored keys with different fates: the level is part of the progress that is deleted,
        // while the finished first campaign is kept.
        Slots::USER_LEVEL.SetToPrefs(9);
        Slots::IS_FIRST_CAMPAIGN_COMPLETED.SetToPrefs(true);
        // Saving and reloading turns the two keys into loaded content. The copy is made of the
        // store as it was loaded, so keys that were merely set would not show that.
        SettingsStore::Save();
        SettingsStore::Reload();
        c.fill(Record());
        Load();
        EXPECT_FALSE(Platform::SceneManager::HasPendingLoad());
        ASSERT_EQ(backend->copies.size(), 1u);
        // The copy still has the key that the store has lost by now, so the deletion came after
        // the copy or did not touch it.
        EXPECT_TRUE(backend->copies[0].count("UserLevel"));
        EXPECT_FALSE(Slots::USER_LEVEL.HasValue());
        EXPECT_TRUE(Slots::IS_FIRST_CAMPAIGN_COMPLETED.HasValue());
        EXPECT_EQ(analytics->troubles.size(), 1u);
        ASSERT_TRUE(errorUI->IsOpen());
        EXPECT_EQ(errorUI->MessageKey(), "errors.fail-load");
        // Nothing restarts while the message is open; the restart hangs on its closing.
        EXPECT_EQ(Platform::Application::Recording()->restartCount, 0);
        errorUI->Close();
        EXPECT_EQ(Platform::Application::Recording()->restartCount, 1);
        TearDown();
    }
}


// Every possession and hero of the user as one line each (sorted), then the calendar.
std::vector<std::string> Describe() {
    // The state is turned into plain text so that it can be compared across a restart, where the
    // entities themselves are replaced by new ones.
    std::vector<std::string> lines;
    for (const auto& node : Ecs::NodesOf<Nodes::EquipmentSystem_UserGaveItemNode>()) {
        const EntityPtr e = node->EntityPtr();
        std::string line = e->ConfigPath.value_or("?");
        if (const auto* c = e->Get<CountComponent>()) line += " count " + std::to_string(c->Count);
        if (const auto* l = e->Get<LevelComponent>()) line += " level " + std::to_string(l->Level);
        if (const auto* x = e->Get<ExperienceComponent>()) line += " exp " + std::to_string(x->Experience);
        // A worn item names its wearer by path and its slot by type and number, so a sword on the
        // hero and a sword on the user give different lines. An unworn item has no such part.
        if (const auto* q = e->Get<EquippedComponent>()) {
            const EntityPtr owner = OstrumEcs::EcsGroupController::GetGroupOwner(*q->GroupParent);
            line += " on " + (owner ? owner->ConfigPath.value_or("?") : std::string("nobody")) + " slot " +
                    std::to_string(static_cast<int>(q->Slot.SlotType)) + "/" + std::to_string(q->Slot.SlotNumber);
        }
        if (e->Has<HeroLockedComponent>()) line += " locked";
        if (e->Has<SelectedComponent>()) line += " selected";
        if (e->Has<HeroLeveledUpMarkComponent>()) line += " levelled-up";
        if (const auto* t = e->Get<HeroTutorialProgressComponent>()) line += " tutorial " + std::to_string(t->Progress);
        // The skills keep the order in which the hero holds them, so a restore that learned them
        // in another order would differ.
        if (const auto* k = e->Get<SkillsConfigsComponent>())
            for (const std::string& skill : k->SkillsConfigPaths) line += " " + skill;
        lines.push_back(line);
    }
    // Sorted because the order of the nodes is no part of the state. The calendar is added after
    // the sort and therefore stands last, which lets a caller cut it off.
    std::sort(lines.begin(), lines.end());
    const CalendarStateComponent* calendar = CalendarSystem::GetState();
    lines.push_back(calendar ? "calendar " + std::to_string(calendar->LastTakingTime) + " " +
                                   std::to_string(calendar->TakenCount) + " " + std::to_string(calendar->StreakCount)
                             : std::string("no calendar"));
    return lines;
}

// The system leaves the loader's list when the registry goes; a later hand-over reaches nothing.
TEST_F(GameLoading, ATornDownRegistryNoLongerListensToTheLoader) {
    // One listener, the loading system. This proves that the subscription existed, so the 0 after
    // the reset means that it was removed.
    ASSERT_EQ(loader->OnLoadGameData.ListenerCount(), 1u);
    Ecs::Reset();
    EXPECT_EQ(loader->OnLoadGameData.ListenerCount(), 0u);
    // The loader is still alive and invokes its event. A listener left behind would be called on a
    // system that no longer exists.
    Load();
    EXPECT_FALSE(Platform::SceneManager::HasPendingLoad());
}

// A played game saved, the store read again as a restart does, and a new start-up on it: the same
// heroes and things, at the same counts, levels and slots, with the same skills, tutorial progress
// and calendar.
TEST_F(GameLoading, APlayedGameComesBackWholeAfterARestart) {
    Load(); // a new player
    ASSERT_TRUE(errors.empty()) << errors.front();
    const EntityPtr user = User();
    const EntityPtr healer = Default("heroes/healer");
    healer->SendEvent(ChangeExperienceEvent(650)); // to level 3, learning two skills
    // The tutorial step and the weapon's level are written straight into the components. No event
    // tells the game of them, so the explicit saves below have to pick them up.
    healer->Get<HeroTutorialProgressComponent>()->Progress = 2;
    // The fixture starts the user with 100 gold, so 70 are left.
    Default("items/gold")->SendEvent(ChangeCountEvent(-30));
    Default("items/slots/weapon")->Get<LevelComponent>()->Level = 2;
    // The sword passes through the same steps as in play: given to the user, then to the hero's
    // group, then equipped there. The second sword stops after the first step, so two copies of
    // one path go through the save with different states.
    const EntityPtr sword = Injection::CONFIG_SERVICE->CreateEntity("items/sword");
    sword->SendEvent(GiveEvent(user->GetShared<UserGroupComponent>(), user));
    const auto heroGroup = healer->GetShared<UnitGroupComponent>();
    sword->SendEvent(GiveEvent(heroGroup, healer));
    sword->SendEvent(EquipEvent(heroGroup));
    const EntityPtr spare = Injection::CONFIG_SERVICE->CreateEntity("items/sword");
    spare->SendEvent(GiveEvent(user->GetShared<UserGroupComponent>(), user));
    auto* calendar = CalendarSystem::GetState();
    calendar->TakenCount = 1;
    calendar->StreakCount = 0;
    // Checks the played state before it is saved. Otherwise an event without effect would let the
    // round trip pass by comparing two untouched games.
    ASSERT_EQ(Skills(healer), (std::vector<std::string>{"skills/first", "skills/second"}));
    ASSERT_NE(EquippedIn(sword), nullptr);

    // The save is asked for piece by piece, because the items, the hero's build, the tutorial
    // steps, the level-up marks and the calendar are stored by separate calls.
    auto& saver = *Injection::PROGRESS_SAVER;
    saver.SaveItems();
    saver.SaveHeroItemBuild("heroes/healer");
    saver.SaveTutorialProgress();
    saver.SaveLeveledUpHeroes(nullptr);
    saver.SaveCalendarState();
    const std::vector<std::string> played = Describe();
    // The played state is also compared with fixed lines. Comparing before and after alone would
    // not notice something that Describe leaves out in both.
    const std::vector<std::string> expected = {
        "heroes/healer level 3 exp 650 selected tutorial 2 skills/first skills/second",
        "heroes/locked level 0 locked tutorial 0",
        "heroes/novice/hero level 1 tutorial 0",
        "items/gold count 70",
        "items/hard count 150",
        "items/slots/weapon level 2 exp 0 on user slot 8/0",
        "items/sword level 1",
        "items/sword level 1 on heroes/healer slot 8/0",
    };
    // The last line is the calendar, whose time is not known in advance. It is still part of the
    // comparison after the restart.
    ASSERT_EQ(std::vector<std::string>(played.begin(), played.end() - 1), expected);
    ASSERT_TRUE(errors.empty()) << errors.front();

    // Forces the next read to come from what was really stored, as in a new process, and not from
    // values still held in memory.
    SettingsStore::Reload();
    StartUp(true);
    // The load goes through the injected loader, since the fixture's own Load() would hand over
    // its unfilled record.
    Injection::PROGRESS_LOADER->LoadGame();

    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(Describe(), played);
    EXPECT_TRUE(Platform::SceneManager::HasPendingLoad());
}


// --- the end of start-up ---------------------------------------------------------------------------

constexpr float FRAME = 1.0f / 20.0f;

// Game time passes, frame by frame.
void Wait(float seconds) { Platform::Engine::StepFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }

// "Main" is asked for (a frame opens it).
bool MainRequested() {
    return Platform::SceneManager::HasPendingLoad() || Platform::SceneManager::ActiveSceneName() == "Main";
}
// The marker appears on the session once the summary has been applied, so it separates a game that
// waits for its summary from one that has it.
bool SessionLoaded() { return Ecs::FirstNode<Nodes::SavingSystem_LoadedSessionNode>() != nullptr; }
bool SavingOn() { return Ecs::GetSystem<SavingSystem>().IsActive(); }

// The summary's tutorial step reaches the tutorial when it is not behind the novice's progress; its
// hard currency becomes the held count; its locations are added once each; a hero piece unlocks the
// first own hero whose path holds it. Nothing of it is stored by the saving, which comes on last.
TEST_F(GameLoading, TheCloudSummaryIsMergedAndStartUpEndsInTheMainMenu) {
    struct Case {
        const char* name;
        int32_t tutStep;
        int64_t hard;
        std::vector<std::string> locs;
        std::vector<std::string> heroes;
        std::vector<std::string> sent;
        std::vector<int32_t> unlocked;
    };
    // In the first case 120 - 150 gives a delta of -30, and the locations become 0 plus 2 and 5,
    // with the repeated 2 added once. In the second the step of 2 is behind the progress of 3 and
    // is not sent, while equal currency still sends a change of 0.
    const Case cases[] = {
        {"a step equal to the progress, less currency", 3, 120, {"", "2", "2", "5"}, {"", "novice"},
         {"tutorial 3", "hard -30"}, {0, 2, 5}},
        {"a smaller step, the same currency, nothing more", 2, 150, {}, {}, {"hard 0"}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Record().HeroesTutorialProgress = std::map<std::string, int32_t>{{"heroes/novice/hero", 3}};
        Record().SelectedHero = "heroes/novice/hero";
        CampaignProgressComponent progress;
        progress.UnlockedLocations = {0};
        Record().CampaignProgress = progress;
        // The novice is locked by hand, as the fixture gives it unlocked; the piece "novice" then
        // has something to open.
        Default("heroes/novice/hero")->Add<HeroLockedComponent>();
        cloud->data.TutStep = c.tutStep;
        cloud->data.Hard = c.hard;
        // A total above zero marks the currency as recorded, so the summary's amount counts. With
        // both amounts at 0 the held count stays, as the next test shows.
        cloud->data.TotalHard = 500;
        SetPieces(cloud->data.Locs, c.locs);
        SetPieces(cloud->data.Heroes, c.heroes);
        // Saving has to be off while the summary is merged, or the changes made by the merge would
        // be stored as if the player had caused them.
        ASSERT_FALSE(SavingOn());

        Load();

        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(Default("items/hard")->Get<CountComponent>()->Count, c.hard);
        EXPECT_EQ(User()->Get<CampaignProgressComponent>()->UnlockedLocations, c.unlocked);
        EXPECT_EQ(Default("heroes/novice/hero")->Has<HeroLockedComponent>(), c.heroes.empty());
        // The piece "novice" does not occur in this hero's path, so it stays locked in both cases.
        EXPECT_TRUE(Default("heroes/locked")->Has<HeroLockedComponent>());
        EXPECT_TRUE(SessionLoaded());
        EXPECT_TRUE(MainRequested());
        EXPECT_TRUE(SavingOn());
        EXPECT_EQ(cloud->loads, 1);
        TearDown();
    }
}

// A piece no own hero holds, or a location that is no number, is logged and skipped; the rest of
// the summary still applies. A summary that never recorded hard currency leaves the held count.
TEST_F(GameLoading, ForeignPiecesOfTheSummaryAreSkippedAndAnUntouchedCurrencyIsKept) {
    std::vector<std::string> locs{"3"};
    // Text pieces that are no numbers can exist only where the locations are held as text; a list
    // of integers has no room for them. " x" is logged without its space, and "7b" is refused
    // whole and not read as 7.
    if constexpr (std::is_same_v<decltype(CloudSaveData::Locs), std::string>) locs = {" x", "3", "7b"};
    SetPieces(cloud->data.Locs, locs);
    // One foreign name, one blank and one good piece at the end, so the good one is reached only
    // if the others are skipped.
    SetPieces(cloud->data.Heroes, {"nobody", " ", "locked"});
    cloud->data.Hard = 0;
    // Hard and TotalHard both at 0 mean that no currency was ever recorded. Taking the 0 as an
    // amount would strip the player of the 150 held.
    cloud->data.TotalHard = 0;
    Load();
    EXPECT_TRUE(Logged("\"nobody\""));
    if (locs.size() > 1) EXPECT_TRUE(Logged("\"x\"") && Logged("\"7b\""));
    EXPECT_FALSE(Default("heroes/locked")->Has<HeroLockedComponent>());
    EXPECT_EQ(User()->Get<CampaignProgressComponent>()->UnlockedLocations, (std::vector<int32_t>{3}));
    EXPECT_EQ(Default("items/hard")->Get<CountComponent>()->Count, 150);
    EXPECT_TRUE(SessionLoaded());
}

// Two failed loads, 1 s of game time apart, then a success: the summary applies after 2 s, with no
// message; the loader hides 0.2 s after "Main" is asked for.
TEST_F(GameLoading, TwoFailedLoadsThenASuccessEndStartUpAfterTwoSeconds) {
    auto* loaderView = Platform::SceneObject::Create("Loader")->AddBehaviour<UI::LoaderView>();
    Platform::SceneObject* loaderPanel = Platform::SceneObject::Create("LoaderPanel");
    // Opening "Main" destroys the objects of the scene before it. The view and its panel are kept
    // alive so that the hiding can be watched after the change.
    Platform::SceneObject::DontDestroyOnLoad(loaderView->GetSceneObject());
    Platform::SceneObject::DontDestroyOnLoad(loaderPanel);
    loaderView->objectToToggle = loaderPanel;
    loaderView->SetActive(true);
    cloud->failures = 2;
    cloud->data.Hard = 40;
    Load();
    EXPECT_EQ(cloud->loads, 1);
    // At 20 frames a second this is 19 frames, just short of the first retry. The next two frames
    // reach 1.05 s and with it the second attempt.
    Wait(0.95f);
    EXPECT_EQ(cloud->loads, 1);
    Wait(0.1f);
    EXPECT_EQ(cloud->loads, 2);
    // Brings the clock to 1.95 s, one step before the third attempt. Until then neither the
    // session, the menu nor the currency may have moved.
    Wait(0.9f);
    EXPECT_FALSE(SessionLoaded());
    EXPECT_FALSE(MainRequested());
    EXPECT_EQ(Default("items/hard")->Get<CountComponent>()->Count, 150);
    Wait(0.1f);
    EXPECT_EQ(cloud->loads, 3);
    EXPECT_EQ(Default("items/hard")->Get<CountComponent>()->Count, 40);
    EXPECT_TRUE(SessionLoaded());
    EXPECT_TRUE(MainRequested());
    EXPECT_TRUE(SavingOn());
    EXPECT_FALSE(errorUI->IsOpen());
    // A series that succeeds in the end is not reported, however many of its attempts failed.
    EXPECT_EQ(analytics->cloudLoadErrors, 0);
    EXPECT_TRUE(loaderPanel->ActiveSelf());
    // Five frames, just past the delay of 0.2 s. The panel was still showing in the check before,
    // so it is this wait that hides it.
    Wait(0.25f);
    EXPECT_FALSE(loaderPanel->ActiveSelf());
}

// Three failures: logged, reported, and the message shown; the game waits. Each close starts a new
// series of three.
TEST_F(GameLoading, ThreeFailedLoadsShowTheMessageWhoseCloseStartsANewSeries) {
    cloud->failures = 3;
    Load();
    // The first attempt happens inside Load() and the others follow at 1 s and 2 s, so 2.1 s
    // covers the whole series.
    Wait(2.1f);
    EXPECT_EQ(cloud->loads, 3);
    ASSERT_TRUE(errorUI->IsOpen());
    EXPECT_EQ(errorUI->MessageKey(), "errors.load-save-fail");
    EXPECT_TRUE(Logged("Failed to load save"));
    EXPECT_EQ(analytics->cloudLoadErrors, 1);
    EXPECT_FALSE(SessionLoaded());
    EXPECT_FALSE(SavingOn());
    Wait(3.0f);
    EXPECT_EQ(cloud->loads, 3); // nothing more until the player closes it

    // Four failures span two series: the close starts attempts 4, 5 and 6, which all fail, and
    // after the second close attempt 7 fails and attempt 8, a second later, succeeds.
    cloud->failures = 4;
    errorUI->Close();
    // The first attempt of the new series runs within the close itself, so the count is 4 before
    // any frame passes.
    EXPECT_EQ(cloud->loads, 4);
    Wait(2.1f);
    EXPECT_EQ(cloud->loads, 6);
    ASSERT_TRUE(errorUI->IsOpen());
    EXPECT_EQ(analytics->cloudLoadErrors, 2);
    errorUI->Close();
    Wait(1.1f);
    EXPECT_EQ(cloud->loads, 8);
    EXPECT_TRUE(SessionLoaded());
    EXPECT_FALSE(errorUI->IsOpen());
    EXPECT_TRUE(MainRequested());
}

// A guest's first start on an empty store, play stored as the game stores it, a restart on what the
// store holds: the progress and the guest's summary come back, and the summary's hard currency
// stands over a local count saved before its last change.
TEST_F(GameLoading, AGuestsProgressAndSummaryComeBackAfterARestart) {
    // SetUp has already started the game with the scripted services. This second start replaces
    // them with the real ones on the same, still empty backend.
    StartUp(true);
    Injection::PROGRESS_LOADER->LoadGame();
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(SessionLoaded());
    ASSERT_EQ(Default("items/hard")->Get<CountComponent>()->Count, 150); // the new guest's summary is empty

    Default("items/gold")->SendEvent(ChangeCountEvent(-30));
    Default("heroes/healer")->SendEvent(ChangeExperienceEvent(650));
    auto& saver = *Injection::PROGRESS_SAVER;
    // The items are saved while the hard currency is at 150. The change after it makes the summary
    // hold 200, which gives the restart two different amounts to choose between.
    saver.SaveItems();
    ICloudSaving& summary = *Injection::CLOUD_SAVING;
    // Saving is on: the change itself is mirrored to the summary.
    Default("items/hard")->SendEvent(ChangeCountEvent(50));
    ASSERT_EQ(summary.CloudSaveData().Hard, 200);
    summary.AddUnlockedLocation(4);
    summary.SaveTutorial(2);
    summary.AddUnlockedHero("heroes/locked");
    SettingsStore::Save();
    const std::vector<std::string> played = Describe();

    SettingsStore::Reload();
    StartUp(true);
    Injection::PROGRESS_LOADER->LoadGame();

    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(SessionLoaded());
    EXPECT_TRUE(MainRequested());
    EXPECT_EQ(Default("items/gold")->Get<CountComponent>()->Count, 70);
    EXPECT_EQ(Default("heroes/healer")->Get<LevelComponent>()->Level, 3);
    // The summary's amount is applied after the items are restored, so the last word is 200.
    EXPECT_EQ(Default("items/hard")->Get<CountComponent>()->Count, 200);
    EXPECT_FALSE(Default("heroes/locked")->Has<HeroLockedComponent>());
    EXPECT_EQ(Default("heroes/novice/hero")->Get<HeroTutorialProgressComponent>()->Progress, 2);
    EXPECT_EQ(User()->Get<CampaignProgressComponent>()->UnlockedLocations, (std::vector<int32_t>{4}));
    // The total counts what was gained, 50, and not the 150 that the player started with. It also
    // shows that merging the summary after the restart did not add to it.
    EXPECT_EQ(Injection::CLOUD_SAVING->CloudSaveData().TotalHard, 50);
    // Only the number of lines is compared. The unlocked hero and the tutorial step were put into
    // the summary and reached the entities at the restart, so the lines themselves differ from
    // those taken before it.
    EXPECT_EQ(Describe().size(), played.size());
}

// The same round trip for a player signed in with the local profile: the summary goes to the
// saved-game slot (its changes committed after their delay) and comes back from there.
TEST_F(GameLoading, ALocalProfilesProgressAndSummaryComeBackAfterARestart) {
    // The process id keeps test processes running at the same time out of each other's slots.
    slotFolder = std::filesystem::temp_directory_path() / ("brevane-loading-slot-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would make the slot look used, and the
    // first start has to find it empty.
    std::filesystem::remove_all(slotFolder);
    StartUp(true, true);
    Injection::PROGRESS_LOADER->LoadGame();
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(SessionLoaded());
    ASSERT_EQ(Default("items/hard")->Get<CountComponent>()->Count, 150); // the new player's slot is empty

    Default("items/gold")->SendEvent(ChangeCountEvent(-30));
    Default("heroes/healer")->SendEvent(ChangeExperienceEvent(650));
    Injection::PROGRESS_SAVER->SaveItems();
    ICloudSaving& summary = *Injection::CLOUD_SAVING;
    Default("items/hard")->SendEvent(ChangeCountEvent(50));
    ASSERT_EQ(summary.CloudSaveData().Hard, 200);
    summary.AddUnlockedLocation(4);
    summary.SaveTutorial(2);
    summary.AddUnlockedHero("heroes/locked");
    Wait(1.0f); // past the commit delay
    // The cast holds because a start with the local profile injects a CloudSaving. A save still
    // pending here would be lost to the restart below.
    ASSERT_FALSE(static_cast<CloudSaving&>(summary).IsSavePending());
    CloudSaving::WaitForCommits(); // as the quit waits for the slot's write
    SettingsStore::Save();
    const std::vector<std::string> played = Describe();
    // Checks the file itself, so that the values found later can have come from the slot.
    ASSERT_TRUE(std::filesystem::exists(Platform::LocalSavedGames(slotFolder).SlotFile(CloudSaving::SAVE_NAME)));

    SettingsStore::Reload();
    StartUp(true, true);
    Injection::PROGRESS_LOADER->LoadGame();

    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(analytics->cloudLoadErrors, 0);
    EXPECT_TRUE(SessionLoaded());
    EXPECT_TRUE(MainRequested());
    EXPECT_EQ(Default("items/gold")->Get<CountComponent>()->Count, 70);
    EXPECT_EQ(Default("heroes/healer")->Get<LevelComponent>()->Level, 3);
    EXPECT_EQ(Default("items/hard")->Get<CountComponent>()->Count, 200);
    EXPECT_FALSE(Default("heroes/locked")->Has<HeroLockedComponent>());
    EXPECT_EQ(Default("heroes/novice/hero")->Get<HeroTutorialProgressComponent>()->Progress, 2);
    EXPECT_EQ(User()->Get<CampaignProgressComponent>()->UnlockedLocations, (std::vector<int32_t>{4}));
    EXPECT_EQ(Injection::CLOUD_SAVING->CloudSaveData().TotalHard, 50);
    EXPECT_EQ(Describe().size(), played.size());
}

// --- the campaign restore -------------------------------------------------------------------------

// A run stopped at campaign level 2 of location 0, three battles in.
void StoreRun(GameProgressData& d, std::optional<CampaignState> state) {
    // Level, location and difficulty are separate keys of the record. The tests of failing runs
    // start from this full set and break one of them at a time.
    d.CurrentCampaignLevel = 2;
    d.CurrentCampaignLocation = 0;
    d.CurrentCampaignDifficulty = 1;
    d.CurrentCampaignState = state;
    d.CurrentCampaignMorale = 4;
    d.ContinueCampaignAvailability = false;
    // Three battles passed, the last two on the same path. The repeat uses that battle up in its
    // pool, and the last entry becomes the selected battle of the restored run.
    d.PassedCampaignLevels = std::vector<std::string>{"battles/a", "battles/b", "battles/b"};
    ActualCampaignDataComponent run;
    run.TakenPerks = {"perks/shield"};
    run.TakenBosses = {"bosses/one"};
    run.TakenLocations = {0};
    run.RerollCount = 2;
    run.Units = {CampaignUnitData{"player", "", 0, false}, CampaignUnitData{"units/tank", "chat.tank", 2, true}};
    d.ActualCampaign = run;
    // Offers for perks and for battles are both stored, although a state shows at most one of
    // them. This lets the test see which one the restore clears.
    d.CurrentRandomedPerks = std::vector<std::string>{"perks/shield"};
    d.CurrentRandomedBattles = std::vector<std::string>{"battles/c"};
    d.UnitToUpgrade = UnitClass::Tank;
}

// Registering this component is what sets the campaign restore going, so tests add it after the
// load.
void AddMainMenu() { Ecs::CreateEntity(std::string("MainMenu"))->Add<MainMenuComponent>(); }

// 0.05 s after the main menu is registered the run comes back as it stood, on the screen of its
// state; only the offer of that screen stays in the record.
TEST_F(GameLoading, AStoredRunComesBackOnTheScreenOfItsState) {
    struct Case {
        std::optional<CampaignState> state;
        std::vector<std::string> screens;
        bool perksKept;
        bool battlesKept;
    };
    // A state without a value and one that the restore does not know both bring the run back but
    // open no screen. The upgrade screen is the one that carries data, the unit class stored with
    // the run.
    const Case cases[] = {
        {CampaignState::PERK_SELECTION, {"screen 11"}, true, false},
        {CampaignState::BOSS_SELECTION, {"screen 12"}, false, true},
        {CampaignState::BATTLE, {"screen 10"}, false, false},
        {CampaignState::CAMPAIGN_WIN_STATS, {"screen 11"}, false, false},
        {CampaignState::CAMPAIGN_LOSE_STATS, {"screen 10"}, false, false},
        {CampaignState::UNITS_UPGRADE, {"screen 20 unit " + std::to_string(static_cast<int>(UnitClass::Tank))}, false,
         false},
        {std::nullopt, {}, false, false},
        {static_cast<CampaignState>(99), {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state ? static_cast<int>(*c.state) : -1);
        SetUp();
        StoreRun(Record(), c.state);
        Load();
        // Merging the summary during the load already sent its currency change; what counts here
        // is what the campaign restore sends.
        sent.clear();
        AddMainMenu();
        // Zero seconds round to no frame at all. The run must not appear in the same step in which
        // the menu is registered.
        Wait(0.0f);
        EXPECT_EQ(CampaignSystem::Campaign(), nullptr);
        Wait(0.1f);

        EXPECT_TRUE(errors.empty()) << errors.front();
        const auto campaign = CampaignSystem::Campaign();
        ASSERT_NE(campaign, nullptr);
        const OstrumEcs::Entity& entity = campaign->GetEntity();
        EXPECT_EQ(campaign->Get<LevelComponent>().Level, 2);
        const auto& pools = campaign->Get<CampaignLevelsPoolComponent>();
        EXPECT_EQ(pools.PassedLevels, (std::vector<std::string>{"battles/a", "battles/b", "battles/b"}));
        EXPECT_EQ(pools.LevelsPool[1].LevelsPool.count("battles/b"), 0u); // taken twice: used up
        // A battle not passed yet is still there to be drawn, so the pools lose just what was
        // used.
        EXPECT_EQ(pools.LevelsPool[2].LevelsPool.count("battles/c"), 1u);
        EXPECT_EQ(entity.Get<CampaignSelectedLevelComponent>()->SelectedLevelBattlePath, "battles/b");
        const auto& run = *entity.Get<ActualCampaignDataComponent>();
        EXPECT_EQ(run.TakenPerks, (std::vector<std::string>{"perks/shield"}));
        EXPECT_EQ(run.TakenBosses, (std::vector<std::string>{"bosses/one"}));
        EXPECT_EQ(run.RerollCount, 2);
        ASSERT_EQ(run.Units.size(), 2u);
        EXPECT_TRUE(run.Units[1].IsDead);
        EXPECT_EQ(entity.Get<CampaignMoraleComponent>()->Morale, 4);
        EXPECT_FALSE(entity.Has<CampaignAdsContinueComponent>());
        EXPECT_TRUE(Default("heroes/healer")->Has<CampaignHeroComponent>());
        EXPECT_EQ(sent, c.screens);
        // The restore works on the record that it was handed, so its clearing is visible in the
        // fixture's copy of the pointer.
        EXPECT_EQ(Record().CurrentRandomedPerks.has_value(), c.perksKept);
        EXPECT_EQ(Record().CurrentRandomedBattles.has_value(), c.battlesKept);
        TearDown();
    }
}

// No stored level: the menu stays. The run ended on its total reward: every pending reward is the
// player's, the campaign keys go, no campaign is made. Keys that do not make a run are deleted the
// same way, and the rewards wait.
TEST_F(GameLoading, WithoutARunToMakeTheMenuStaysAndTheCampaignKeysGo) {
    struct Case {
        const char* name;
        std::function<void(GameProgressData&)> fill;
        bool rewardsGiven;
        bool keysKept;
    };
    // The first case keeps its keys although the store holds a level: the decision goes by the
    // record, which has none. The last three start from a complete run and take one needed part
    // away.
    const Case cases[] = {
        {"no stored level", [](GameProgressData&) {}, false, true},
        {"the total reward", [](GameProgressData& d) { StoreRun(d, CampaignState::TOTAL_REWARD); }, true, false},
        {"no passed battles",
         [](GameProgressData& d) {
             StoreRun(d, CampaignState::BATTLE);
             d.PassedCampaignLevels = std::vector<std::string>{};
         },
         false, false},
        {"no run", [](GameProgressData& d) {
             StoreRun(d, CampaignState::BATTLE);
             d.ActualCampaign.reset();
         },
         false, false},
        {"a location the hero has not", [](GameProgressData& d) {
             StoreRun(d, CampaignState::BATTLE);
             d.CurrentCampaignLocation = 6;
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The keys are put into the store apart from the record, so that their deletion can be
        // observed whatever the record says.
        Slots::CAMPAIGN_CURRENT_LEVEL.SetToPrefs(2);
        Slots::PASSED_LEVELS.SetToPrefs({"battles/a"});
        Slots::ACTUAL_CAMPAIGN.SetToPrefs(ActualCampaignDataComponent{});
        Slots::CURRENT_RANDOMED_PERKS.SetToPrefs({"perks/shield"});
        SavedItemData gold = Item("items/gold");
        gold.Count = 25;
        // A stack and a single thing, because they are given in different ways: the gold joins the
        // user's pile and the sword becomes a new possession.
        Record().RewardItems = {gold, Item("items/sword", 3)};
        c.fill(Record());
        Load();
        sent.clear();
        AddMainMenu();
        Wait(0.1f);

        EXPECT_EQ(CampaignSystem::Campaign(), nullptr);
        EXPECT_TRUE(sent.empty());
        // Rewards that were given are no longer pending, and rewards that wait still are, so the
        // two answers have to agree.
        EXPECT_EQ(Ecs::NodesOf<Nodes::RewardSystem_RewardItemNode>().empty(), c.rewardsGiven);
        // The user starts with 100 gold and the pending stack holds 25.
        EXPECT_EQ(Default("items/gold")->Get<CountComponent>()->Count, c.rewardsGiven ? 125 : 100);
        EXPECT_EQ(Possessions("items/sword").size(), c.rewardsGiven ? 1u : 0u);
        for (const auto* key : {&Slots::CAMPAIGN_CURRENT_LEVEL}) EXPECT_EQ(key->HasValue(), c.keysKept);
        EXPECT_EQ(Slots::PASSED_LEVELS.HasValue(), c.keysKept);
        EXPECT_EQ(Slots::ACTUAL_CAMPAIGN.HasValue(), c.keysKept);
        EXPECT_EQ(Slots::CURRENT_RANDOMED_PERKS.HasValue(), c.keysKept);
        EXPECT_EQ(Default("heroes/healer")->Has<CampaignHeroComponent>(), false);
        TearDown();
    }
}

// The summary matches a hero's short name against the heroes' paths: no shipped hero's short name
// may lie inside another hero's path, or the wrong hero would be unlocked.
TEST(HeroContent, NoHerosShortNameLiesInsideAnotherHerosPath) {
    // This test reads the content the game ships with and not the fixtures, as it guards a naming
    // rule that new heroes could break.
    const std::filesystem::path config = std::filesystem::path(BREVANE_SOURCE_DIR) / "content" / "config";
    std::vector<std::string> paths;
    for (const auto& file : std::filesystem::recursive_directory_iterator(config / "heroes")) {
        if (!file.is_regular_file() || file.path().extension() != ".yml") continue;
        std::ifstream in(file.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The newline in front makes the key count only at the start of a line, so an indented
        // mention in another file does not turn it into a hero.
        if (text.find("\nHeroComponent:") == std::string::npos) continue;
        // The path takes the form used by the game, relative to the configuration root, without
        // extension and with forward slashes on every platform: heroes/novice/hero.yml becomes
        // heroes/novice/hero.
        std::string path = std::filesystem::relative(file.path(), config).replace_extension().generic_string();
        paths.push_back(path);
    }
    // With fewer than two heroes the pairs below would be empty and the test would pass without
    // checking anything.
    ASSERT_GE(paths.size(), 2u);
    for (const std::string& path : paths) {
        const auto first = path.find('/');
        const auto second = path.find('/', first + 1);
        ASSERT_NE(first, std::string::npos) << path;
        // The short name is the second segment of the path. In heroes/novice/hero the slashes
        // stand at 6 and 13, which gives 13 - 6 - 1 = 6 characters, "novice"; in heroes/healer
        // there is no second slash and the rest, "healer", is taken.
        const std::string shortName = path.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        // Each ordered pair is checked, since one name can lie inside another without the reverse
        // being true.
        for (const std::string& other : paths)
            if (other != path) EXPECT_EQ(other.find(shortName), std::string::npos) << shortName << " lies in " << other;
    }
}

} // namespace
} // namespace GameLoadingTest
