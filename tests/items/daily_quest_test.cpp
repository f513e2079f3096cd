// The daily reward flags and the daily quests: flags per campaign level index, their reset at 08:00
// of the client day, quests applied from a state, and the refresh request when the earliest timer
// runs out, on a calendar clock that stands where the test puts it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "interfaces/api/game_apis.h"
#include "interfaces/injection.h"
#include "battle/self_component.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "interfaces/stored/date_time.h"
#include "items/daily_quest_components.h"
#include "items/daily_quest_system.h"
#include "items/economy_components.h"
#include "items/item_types.h"
#include "items/ownership_components.h"
#include "items/user_components.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/time_zone.h"
#include "interfaces/net/net_time.h"
#include "tests/support/recording_progress_saver.h"
#include "tests/support/fixture_configs.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"

namespace ItemsTest {
namespace {

using namespace Brevane;
using namespace std::chrono_literals;
using OstrumEcs::Ecs;
using Ostrum::Net::NetTime;

// Ticks are ten millionths of a second, the unit of Y2000 below: 730,119 days of 86,400 s give its
// 630,822,816,000,000,000. An hour is therefore 36,000,000,000 ticks.
constexpr int64_t SECOND = Utils::DateTime::TICKS_PER_SECOND;
constexpr int64_t HOUR = 3600 * SECOND;
// 1 January 2000, 00:00, counted from 1 January of year 1.
constexpr int64_t Y2000 = 630'822'816'000'000'000;
// The same instant as Y2000, but as a point of the system clock, so that a test can move the clock
// and the expected ticks by matching offsets.
const std::chrono::system_clock::time_point Y2000_UTC = std::chrono::sys_days{std::chrono::year{2000} / 1 / 1};

// Counts the requests for a new daily-quest state.
class RecordingDailyQuestApi final : public IDailyQuestApi {
public:
    // Sends nothing and applies no new state, so after one request the system stays idle until the
    // test itself applies a state.
    void RequestDailyQuestState() override { ++requests; }
    int requests = 0;
};

// The game's registry over tests/config-fixtures/items/daily/ (Order SKILL, HEAD, WEAPON; Common
// and Rare quests), a recording saver and daily-quest service, the clock at 1 January 2000 UTC in
// a zone three hours ahead, and network time set at start-up as the game does.
class DailyQuestTest : public ::testing::Test {
protected:
    // The clock and the zone must stand before SetServerTime, because LocalNow is read there and
    // fixes server time to the test's clock instead of the machine's.
    void SetUp() override {
        TestSupport::ResetGameState();
        saver = std::make_shared<TestSupport::RecordingProgressSaver>();
        api = std::make_shared<RecordingDailyQuestApi>();
        Injection::PROGRESS_SAVER = saver;
        Injection::DAILY_QUEST_API = api;
        TestSupport::StartGameRegistry<>();
        TestSupport::StartFixtureConfigs(std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "items" /
                                         "daily");
        clock = std::make_shared<Platform::ManualWallClock>(Y2000_UTC);
        Platform::WallClock::Set(clock);
        Platform::TimeZone::Set(std::make_shared<Platform::FixedTimeZone>(3h));
        NetTime::SetServerTime(NetTime::LocalNow());
        // Keeps errors and warnings only, so a test can demand an empty list without minding lower
        // levels. The lambda holds the bare fixture pointer, which is why TearDown has to reset
        // the log before the fixture is gone.
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
            if (level == Platform::LogLevel::Error || level == Platform::LogLevel::Warning)
                logged.emplace_back(message);
        });
    }
    // Clock, zone, log sink and time scale are global to the process. The scale is put back to 1
    // because one test pauses the game, and a pause left behind would reach the tests that follow.
    void TearDown() override {
        Platform::Log::Reset();
        Platform::Time::SetTimeScale(1.0f);
        Platform::TimeZone::Reset();
        Platform::WallClock::Reset();
        TestSupport::ResetGameState();
    }

    // Matches a part of any line kept since SetUp or since the last clear, so a test that expects
    // the same words twice has to clear the list in between.
    bool Logged(const std::string& part) const {
        for (const auto& line : logged)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    static DailyQuestSystem& System() { return Ecs::GetSystem<DailyQuestSystem>(); }
    // Dereferences the state node without a check, so the tests read it only after a call that has
    // written the state. The reference is to the live component: later calls show through it.
    static DailyQuestStateComponent& State() {
        return DailyQuestSystem::GetDailyQuestState()->Get<DailyQuestStateComponent>();
    }
    // A timer of the rarity unlocking this far from now in server time.
    static std::pair<const Rarity, DailyQuestTimerData> Timer(Rarity rarity, int64_t fromNowTicks) {
        // The map key and the rarity inside the data have to agree, so both come from one
        // argument. A negative offset gives a timer that has already run out. The slot type is
        // fixed to HEAD, as no test here looks at it.
        return {rarity, DailyQuestTimerData{rarity, NetTime::ServerTime().Ticks + fromNowTicks, EquipmentSlotType::HEAD}};
    }
    // Flattens the quest entities into tuples that compare with ==, in the order the registry
    // lists the nodes, so the expectations depend on that order as well.
    static std::vector<std::tuple<Rarity, int32_t, EquipmentSlotType, std::string>> Quests() {
        std::vector<std::tuple<Rarity, int32_t, EquipmentSlotType, std::string>> out;
        for (const auto& node : Ecs::NodesOf<DailyQuestSystem::DailyQuestNode>()) {
            const auto& quest = node->Get<DailyQuestComponent>();
            out.emplace_back(node->Get<RarityComponent>().Rarity, quest.LocationNumber, quest.EquipmentSlotType,
                             quest.RewardPath);
        }
        return out;
    }

    std::shared_ptr<TestSupport::RecordingProgressSaver> saver;
    std::shared_ptr<RecordingDailyQuestApi> api;
    std::shared_ptr<Platform::ManualWallClock> clock;
    std::vector<std::string> logged;
};

TEST_F(DailyQuestTest, ThirtyTwoFlagsEachSavedAtOnceAndClearedByTheReset) {
    // Despite its name the call counts nothing down: it raises the flag of the given level index
    // and saves the flags in the same call.
    DailyQuestSystem::DecreaseDailyRewardsCount(0);
    EXPECT_TRUE(State().ReachedDailyReward.Get(0));
    EXPECT_FALSE(State().ReachedDailyReward.Get(31)) << "flags 0 and 31 are independent";
    DailyQuestSystem::DecreaseDailyRewardsCount(31);
    EXPECT_TRUE(State().ReachedDailyReward.Get(31));
    // The index wraps at 32, so 32 % 32 = 0 reads the flag raised first. Campaign levels 32 apart
    // therefore share one flag.
    EXPECT_TRUE(State().ReachedDailyReward.Get(32)) << "flag 32 is flag 0";
    ASSERT_EQ(saver->SavedDailyRewardStates().size(), 2u);
    // The second save holds both flags, 0 and 31: the whole set is written each time, not just the
    // flag that changed.
    EXPECT_EQ(saver->SavedDailyRewardStates()[1], State().ReachedDailyReward) << "saved as it stood";

    DailyQuestSystem::ResetDailyQuestReward();
    // Index 32 is asked again to show that the wrapped reading is cleared along with flag 0.
    for (const int flag : {0, 31, 32}) EXPECT_FALSE(State().ReachedDailyReward.Get(flag)) << flag;
    ASSERT_EQ(saver->SavedDailyRewardStates().size(), 3u);
    // The reset saves by itself, which makes this the third save. Data of 0 means that no flag is
    // raised.
    EXPECT_EQ(saver->SavedDailyRewardStates()[2].Data, 0);
    EXPECT_EQ(Ecs::NodesOf<DailyQuestSystem::DailyQuestStateNode>().size(), 1u) << "one state entity";
}

TEST_F(DailyQuestTest, TheResetIsDatedEightOClockOfTheClientDay) {
    // Client time is the local time (UTC + 3) plus two hours.
    const std::vector<std::tuple<std::chrono::minutes, int64_t, const char*>> cases = {
        {-2h, Y2000 + 8 * HOUR, "03:00 client time, 01:00 local"},
        {-5h, Y2000 + 8 * HOUR, "midnight client time"},
        {-5h - 1min, Y2000 - 24 * HOUR + 8 * HOUR, "a minute before: the day before"},
        {19h - 1min, Y2000 + 8 * HOUR, "23:59 client time"},
        {19h, Y2000 + 32 * HOUR, "22:00 local is already the next client day"},
    };
    // Client time is UTC + 5 in all. At -2h it is 22:00 UTC on 31 December, so 03:00 client time
    // on 1 January, and the date is 08:00 of that day although 08:00 is still to come. At 19h it
    // is midnight of 2 January, hence 24 + 8 = 32 hours.
    for (const auto& [fromY2000Utc, expected, when] : cases) {
        SCOPED_TRACE(when);
        // The clock is set outright for each case, also backwards, so each expected date follows
        // from the clock alone and not from the date the case before left in the state.
        clock->Set(Y2000_UTC + fromY2000Utc);
        DailyQuestSystem::ResetDailyQuestReward();
        EXPECT_EQ(State().DailyRewardLastUpdateTime, expected);
    }
}

TEST_F(DailyQuestTest, ApplyingAStateReplacesTheQuestsAndAsksForTheNextAfterTheEarliestTimerInRealTime) {
    // A quest from before the update, at location 0. It must be gone afterwards, or Quests() would
    // list three.
    DailyQuestSystem::CreateDailyQuest(Rarity::Rare, EquipmentSlotType::WEAPON, 0, "chests/rare-weapon");
    // The earliest timer decides, wherever it is listed: Rare's 600 s plus the 4 s margin give
    // 604, while Common's 1800 s would give 1804.
    const std::map<Rarity, DailyQuestTimerData> timers = {Timer(Rarity::Common, 30 * 60 * SECOND),
                                                           Timer(Rarity::Rare, 10 * 60 * SECOND)};
    // The quest data carries no reward path. The update looks it up by rarity and slot type in the
    // configuration, which is where the paths expected below come from.
    System().UpdateDailyQuests(DailyQuestsData(
        timers, {DailyQuestData(Rarity::Common, 1, EquipmentSlotType::HEAD),
                 DailyQuestData(Rarity::Rare, 3, EquipmentSlotType::WEAPON)}));
    using Q = std::tuple<Rarity, int32_t, EquipmentSlotType, std::string>;
    EXPECT_EQ(Quests(), (std::vector<Q>{{Rarity::Common, 1, EquipmentSlotType::HEAD, "chests/common-head"},
                                        {Rarity::Rare, 3, EquipmentSlotType::WEAPON, "chests/rare-weapon"}}));
    for (const auto& node : Ecs::NodesOf<DailyQuestSystem::DailyQuestNode>())
        EXPECT_EQ(node->EntityPtr()->Name, std::string(DailyQuestSystem::QUEST_ENTITY_NAME));
    // The timers are kept in the state as they came, with absolute unlocking times, so the delay
    // can be worked out again from the state later.
    EXPECT_EQ(State().DailyQuestState.size(), 2u);
    EXPECT_EQ(State().DailyQuestState.at(Rarity::Rare).UnlockingTime, timers.at(Rarity::Rare).UnlockingTime);

    // Ten minutes of server time ahead is ten minutes of real time ahead, plus the margin, and a
    // paused game does not hold the wait.
    EXPECT_FLOAT_EQ(DailyQuestSystem::RefreshDelaySeconds(timers), 604.0f);
    // With a time scale of 0 scaled time stands still, so a wait counted in it would never end and
    // the request below would not come.
    Platform::Time::SetTimeScale(0.0f);
    // The steps add up to the exact limit: 600 + 3.5 = 603.5 s is still too early, and another 0.5
    // s makes 604.
    Platform::Engine::Step(600.0f);
    Platform::Engine::Step(3.5f);
    EXPECT_EQ(api->requests, 0) << "not before 604 s";
    Platform::Engine::Step(0.5f);
    EXPECT_EQ(api->requests, 1);
    // Another 4000 s pass with no new state. The wait is not repeated by itself; it takes another
    // applied state to start one.
    Platform::Engine::StepFrames(4, 1000.0f);
    EXPECT_EQ(api->requests, 1) << "asked once";
    EXPECT_TRUE(logged.empty());
}

TEST_F(DailyQuestTest, ApplyingAgainReplacesTheWait) {
    // The first wait would end at 604 s. After 300 s the second state starts one of 1200 + 4 =
    // 1204 s, counted from that moment.
    System().UpdateDailyQuests(DailyQuestsData({Timer(Rarity::Common, 10 * 60 * SECOND)}, {}));
    Platform::Engine::Step(300.0f);
    System().UpdateDailyQuests(DailyQuestsData({Timer(Rarity::Common, 20 * 60 * SECOND)}, {}));
    // Now 604 s have passed since the first state, so a first wait still running would ask here.
    // The next step brings the second wait to 903 s, and 301 s more complete its 1204.
    Platform::Engine::Step(304.0f);
    Platform::Engine::Step(599.0f);
    EXPECT_EQ(api->requests, 0) << "the first wait is gone";
    Platform::Engine::Step(301.0f);
    EXPECT_EQ(api->requests, 1) << "1204 s after the second state";
    Platform::Engine::StepFrames(3, 1000.0f);
    EXPECT_EQ(api->requests, 1);
}

TEST_F(DailyQuestTest, ATimerInThePastAsksOnTheNextFrameAndAStateWithoutTimersSchedulesNothing) {
    // An hour ago plus the margin is -3600 + 4 = -3596 s. The delay is not clamped to zero, and
    // the wait has to cope with a negative one.
    System().UpdateDailyQuests(DailyQuestsData({Timer(Rarity::Common, -HOUR)}, {}));
    EXPECT_FLOAT_EQ(DailyQuestSystem::RefreshDelaySeconds(State().DailyQuestState), -3596.0f);
    EXPECT_TRUE(Logged("ran out")) << "a stale state is worth a line";
    EXPECT_EQ(api->requests, 0) << "not inside the call";
    // A frame of no length is enough: the request depends on a frame being run, not on time
    // passing.
    Platform::Engine::Step(0.0f);
    EXPECT_EQ(api->requests, 1);

    // A stored state without timers is not applied; one applied anyway refreshes nothing.
    DailyQuestSystem::CreateDailyQuest(Rarity::Common, EquipmentSlotType::SKILL, 2, "chests/common-skill");
    // Missing timers and an empty timer map are treated alike: the call returns with the quest at
    // location 2 and the state untouched.
    System().UpdateDailyQuestsState(std::nullopt, std::vector<DailyQuestData>{});
    System().UpdateDailyQuestsState(std::map<Rarity, DailyQuestTimerData>{}, std::vector<DailyQuestData>{});
    EXPECT_EQ(Quests().size(), 1u) << "nothing applied";
    // Timers without quests do count as a state. It clears the quest above and starts a wait of
    // 3604 s, which the next update has to stop.
    System().UpdateDailyQuestsState(std::map<Rarity, DailyQuestTimerData>{Timer(Rarity::Rare, HOUR)}, std::nullopt);
    EXPECT_TRUE(Quests().empty()) << "a stored state with a timer and no quests has none";
    // UpdateDailyQuests does not refuse an empty state as UpdateDailyQuestsState does. It logs,
    // ends the running wait and starts no other.
    System().UpdateDailyQuests(DailyQuestsData());
    EXPECT_TRUE(Logged("without timers"));
    EXPECT_FALSE(System().TimerRoutine());
    // These 14,400 s are well past the 3604 s of the stopped wait, so the count would reach 2 if
    // it were still running.
    Platform::Engine::StepFrames(2, 7200.0f);
    EXPECT_EQ(api->requests, 1) << "the hour's wait was stopped with nothing after it";
}

TEST_F(DailyQuestTest, AQuestWhoseRarityOrChestTypeIsNotConfiguredIsLeftOutLogged) {
    EXPECT_EQ(DailyQuestSystem::GetQuestRewardPath(Rarity::Common, EquipmentSlotType::SKILL), "chests/common-skill");
    // Two lookups can fail, each with its own message: here the rarity has no configuration at
    // all, and below Rare has one but lists no chest for HEAD.
    EXPECT_EQ(DailyQuestSystem::GetQuestRewardPath(Rarity::Epic, EquipmentSlotType::WEAPON), std::nullopt);
    EXPECT_TRUE(Logged("rarity Epic are configured"));
    EXPECT_EQ(DailyQuestSystem::GetQuestRewardPath(Rarity::Rare, EquipmentSlotType::HEAD), std::nullopt);
    EXPECT_TRUE(Logged("no HEAD chest"));

    // Drops the lines of the direct lookups, so that the messages found below come from the
    // update.
    logged.clear();
    // One quest for each failing lookup and a good one placed last, which shows that a failure
    // skips its own quest and does not stop the loop. The Common timer alone does not limit which
    // rarities may have quests.
    System().UpdateDailyQuests(DailyQuestsData(
        {Timer(Rarity::Common, HOUR)}, {DailyQuestData(Rarity::Epic, 0, EquipmentSlotType::WEAPON),
                                        DailyQuestData(Rarity::Rare, 1, EquipmentSlotType::HEAD),
                                        DailyQuestData(Rarity::Common, 2, EquipmentSlotType::WEAPON)}));
    ASSERT_EQ(Quests().size(), 1u);
    EXPECT_EQ(std::get<1>(Quests()[0]), 2);
    EXPECT_TRUE(Logged("location 0 is left out"));
    EXPECT_TRUE(Logged("location 1 is left out"));
}

TEST_F(DailyQuestTest, TheNextChestTypeFollowsTheOrderAndWraps) {
    // The last type of the configured order leads back to the first. CHEST is not in that order,
    // and such a type gets the first one too, so the result is always a type of the order.
    const std::vector<std::pair<EquipmentSlotType, EquipmentSlotType>> cases = {
        {EquipmentSlotType::SKILL, EquipmentSlotType::HEAD},
        {EquipmentSlotType::HEAD, EquipmentSlotType::WEAPON},
        {EquipmentSlotType::WEAPON, EquipmentSlotType::SKILL},
        {EquipmentSlotType::CHEST, EquipmentSlotType::SKILL},
    };
    for (const auto& [type, next] : cases)
        EXPECT_EQ(DailyQuestSystem::GetNextRewardType(type), next) << static_cast<int>(type);
}

TEST_F(DailyQuestTest, LocationsWithoutAQuest) {
    // The null entry stands for no quest and has to be skipped, not dereferenced.
    std::vector<std::shared_ptr<DailyQuestSystem::DailyQuestNode>> quests = {
        DailyQuestSystem::CreateDailyQuest(Rarity::Common, EquipmentSlotType::HEAD, 1, "chests/common-head"),
        DailyQuestSystem::CreateDailyQuest(Rarity::Rare, EquipmentSlotType::WEAPON, 3, "chests/rare-weapon"),
        nullptr};
    // Locations count from 0 up to one less than the number available: of 0 to 3, quests hold 1
    // and 3, which leaves 0 and 2 in rising order.
    EXPECT_EQ(DailyQuestSystem::GetLocationsWithoutQuest(4, quests), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(DailyQuestSystem::GetLocationsWithoutQuest(6, {}), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    // No available locations is a normal answer and stays silent. A negative number gives the same
    // empty list but is logged.
    EXPECT_TRUE(DailyQuestSystem::GetLocationsWithoutQuest(0, quests).empty());
    EXPECT_TRUE(logged.empty());
    EXPECT_TRUE(DailyQuestSystem::GetLocationsWithoutQuest(-1, quests).empty());
    EXPECT_TRUE(Logged("-1 available locations"));
}

TEST_F(DailyQuestTest, TheSaverKeepsTheTimersAndOneRecordPerOpenQuest) {
    // Saving before any state was applied records two empty optionals instead of empty
    // collections.
    saver->SaveDailyQuests();
    ASSERT_EQ(saver->SavedDailyQuests().size(), 1u);
    EXPECT_FALSE(saver->SavedDailyQuests()[0].Timers) << "no state entity: the key goes";
    EXPECT_FALSE(saver->SavedDailyQuests()[0].Quests) << "no quest: the key goes";

    System().UpdateDailyQuests(DailyQuestsData({Timer(Rarity::Rare, HOUR)},
                                               {DailyQuestData(Rarity::Rare, 4, EquipmentSlotType::WEAPON)}));
    saver->SaveDailyQuests();
    // A reference into the saver's list, good only until the next save may move its elements. None
    // follows in this test.
    const auto& save = saver->SavedDailyQuests().back();
    // Stops the test here when either part is missing, as the lines below dereference both.
    ASSERT_TRUE(save.Timers && save.Quests);
    EXPECT_EQ(save.Timers->at(Rarity::Rare).UnlockingTime, State().DailyQuestState.at(Rarity::Rare).UnlockingTime);
    ASSERT_EQ(save.Quests->size(), 1u);
    EXPECT_EQ((*save.Quests)[0].Rarity, Rarity::Rare);
    EXPECT_EQ((*save.Quests)[0].Location, 4);
    EXPECT_EQ((*save.Quests)[0].RewardType, EquipmentSlotType::WEAPON);
}

// Daily quests need two unlocked locations (the fixture's level); the keys open one at 3 and one at 6.
TEST_F(DailyQuestTest, DailyQuestsAreAvailableFromTheConfiguredNumberOfUnlockedLocations) {
    // Without a user entity the answer is no, with a log line, not a failure.
    EXPECT_FALSE(DailyQuestSystem::IsDailyQuestAvailable());
    EXPECT_TRUE(Logged("no user"));
    auto& configs = OstrumEcs::EcsConfigService::Current();
    const OstrumEcs::EntityPtr user = configs.CreateEntity("user");
    // This component marks the entity as the player's own user, the one whose unlocked locations
    // are counted.
    user->Add<SelfComponent>();
    EXPECT_FALSE(DailyQuestSystem::IsDailyQuestAvailable()) << "one location, open without keys";
    const OstrumEcs::EntityPtr key = configs.CreateEntity("items/key");
    // The key joins the user's group through a child clone of its group component. Only as a
    // member are its counts found.
    key->AddComponent(user->Get<UserGroupComponent>()->CloneAsChild());
    // With 2 keys only the first location is open, with 3 there are two, which meets the limit,
    // and with 6 three. The count is changed in place, so the answer has to be worked out anew on
    // each call.
    for (const auto& [keys, available] : std::vector<std::pair<int64_t, bool>>{{2, false}, {3, true}, {6, true}}) {
        key->Get<CountComponent>()->Count = keys;
        EXPECT_EQ(DailyQuestSystem::IsDailyQuestAvailable(), available) << keys;
    }
}

} // namespace
} // namespace ItemsTest
