// The daily calendar on a wall clock the tests set: when a claim opens, which daily and streak
// entries it gives, how the counts move on and wrap, and how an answer becomes the player's things
// and the new state. Bad content and bad stored states are logged and never read outside a list.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/injection.h"
#include "battle/self_component.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "ecs/stub.h"
#include "interfaces/stored/date_time.h"
#include "items/calendar_components.h"
#include "items/calendar_data.h"
#include "items/calendar_reward_config.h"
#include "items/calendar_system.h"
#include "items/client_calendar_api.h"
#include "items/economy_components.h"
#include "items/group_components.h"
#include "items/item_types.h"
#include "items/ownership_components.h"
#include "items/reward_markers.h"
#include "items/user_components.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/time_zone.h"
#include "registry/nodes/items.h"
#include "interfaces/net/net_time.h"
#include "tests/support/recording_progress_saver.h"
#include "tests/support/fixture_configs.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"

namespace CalendarTest {
namespace {

using namespace Brevane;
using namespace std::chrono_literals;
using Ostrum::Net::NetTime;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

constexpr int64_t SECOND = ::Utils::DateTime::TICKS_PER_SECOND;
constexpr int64_t HOUR = 3600 * SECOND;
constexpr int64_t DAY = 24 * HOUR;
const std::chrono::system_clock::time_point Y2000_UTC = std::chrono::sys_days{std::chrono::year{2000} / 1 / 1};

// At each announcement: how many calendar rewards exist, and how many of them the player holds.
class CreatedRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "CalendarRewardCreatedRecorder";
    static inline std::vector<std::pair<std::size_t, std::size_t>> seen;
    void Created(CalendarRewardCreatedEvent&, OstrumEcs::EntityStubNode&) {
        std::size_t held = 0;
        const auto rewards = Ecs::NodesOf<Nodes::CalendarSystem_CalendarRewardNode>();
        for (const auto& node : rewards) held += node->EntityPtr()->Has<SelfComponent>() ? 1 : 0;
        seen.emplace_back(rewards.size(), held);
    }
    static void Bind(OstrumEcs::Binder<CreatedRecorder>& b) {
        b.On<CalendarRewardCreatedEvent, OstrumEcs::EntityStubNode, &CreatedRecorder::Created>(1000);
    }
};

// The game's registry with the local calendar service and a recording saver, over
// tests/config-fixtures/items/calendar/ (18 daily entries: day n gives n + 1 gold; 5 streak
// entries: entry s gives s + 1 crystals). The wall clock stands at 1 January 2000 in a zone at
// UTC, and server time is the local time, as start-up makes it.
class CalendarFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        Platform::Random::Reset();
        CreatedRecorder::seen.clear();
        clock = std::make_shared<Platform::ManualWallClock>(Y2000_UTC);
        Platform::WallClock::Set(clock);
        Platform::TimeZone::Set(std::make_shared<Platform::FixedTimeZone>(0s));
        NetTime::SetServerTime(NetTime::LocalNow());
        calendar = std::make_shared<ClientCalendarApi>();
        saver = std::make_shared<TestSupport::RecordingProgressSaver>();
        Injection::CALENDAR_API = calendar;
        Injection::PROGRESS_SAVER = saver;
        TestSupport::StartGameRegistry<CreatedRecorder>();
        configs = TestSupport::StartFixtureConfigs(std::filesystem::path(BREVANE_TEST_DATA_DIR) /
                                                   "config-fixtures" / "items" / "calendar");
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(message);
        });
        user = configs->CreateEntity("user");
        user->Add<SelfComponent>();
        // Subscribed after the calendar system: the answer is applied when it is recorded.
        calendar->OnRewardTaken.AddListener([this](const CalendarRewardRequestData& a) { answers.push_back(a); });
    }
    void TearDown() override {
        Platform::Log::Reset();
        Platform::TimeZone::Reset();
        Platform::WallClock::Reset();
        NetTime::Reset();
        TestSupport::ResetGameState();
    }

    static int64_t Now() { return NetTime::ServerTime().Ticks; }
    void At(int64_t serverTicks) { clock->Advance(std::chrono::nanoseconds((serverTicks - Now()) * 100)); }

    static EntityPtr MakeState(int64_t last, int32_t taken, int32_t streak) {
        auto state = OstrumEcs::NewComponent<CalendarStateComponent>();
        state->LastTakingTime = last;
        state->TakenCount = taken;
        state->StreakCount = streak;
        EntityPtr entity = Ecs::CreateEntity(std::string(CalendarSystem::STATE_ENTITY_NAME));
        entity->AddComponent(state);
        return entity;
    }

    // The entries a claim gave, read back from its drops: the daily index and the streak index.
    struct Given {
        bool answered = false;
        int32_t daily = -1, streak = -1;
    };
    Given Claim() {
        answers.clear();
        calendar->TakeReward();
        EXPECT_EQ(answers.size(), 1u) << "answered once, inside the call";
        Given given;
        if (answers.empty() || answers[0].IsEmpty()) return given;
        given.answered = true;
        EXPECT_TRUE(answers[0].NewCalendarState && answers[0].Reward) << "an answer has both or neither";
        for (const DropData& drop : answers[0].Reward.value_or(std::vector<DropData>{})) {
            if (drop.ConfigPath == "items/gold") given.daily = drop.Count.value_or(0) - 1;
            if (drop.ConfigPath == "items/crystals") given.streak = drop.Count.value_or(0) - 1;
        }
        return given;
    }

    int64_t Held(const std::string& path) const {
        int64_t total = 0;
        for (const EntityPtr& e : OstrumEcs::EcsGroupController::MembersOf(*user->GetShared<UserGroupComponent>()))
            if (e->ConfigPath == path) total += e->Get<CountComponent>()->Count;
        return total;
    }
    bool Logged(const std::string& part) const {
        for (const auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<Platform::ManualWallClock> clock;
    std::shared_ptr<ClientCalendarApi> calendar;
    std::shared_ptr<TestSupport::RecordingProgressSaver> saver;
    OstrumEcs::EcsConfigService* configs = nullptr;
    EntityPtr user;
    std::vector<CalendarRewardRequestData> answers;
    std::vector<std::string> errors;
};

using CalendarClaimTest = CalendarFixture;

// One claim from a given state: whether it opens, what it gives and where the counts go. "since"
// is the span from the state's reference time to the claim; after a claim at T the reference time
// is T plus a day, so 1 day 1 hour since is 2 days 1 hour after the claim.
TEST_F(CalendarClaimTest, TheClaimTableOpensAfterADayOfTheReferenceAndKeepsTheStreakForTwo) {
    struct Case {
        const char* what;
        int64_t since;
        int32_t taken, streak;
        bool opens;
        int32_t daily, streakGiven, takenAfter, streakAfter;
    };
    const Case cases[] = {
        {"a second before the cooldown ends", DAY - SECOND, 4, 1, false, -1, -1, 4, 1},
        {"exactly a day: not later", DAY, 4, 1, false, -1, -1, 4, 1},
        {"a fresh player a second after", DAY + SECOND, 0, -1, true, 0, -1, 1, 0},
        {"a fresh player after two days", 2 * DAY + SECOND, 0, -1, true, 0, -1, 1, -1},
        {"2 days 1 hour after a claim: a streak", DAY + HOUR, 5, 2, true, 5, 2, 6, 3},
        {"3 days 1 hour after a claim: no streak", 2 * DAY + HOUR, 5, 2, true, 5, -1, 6, 2},
        {"exactly 3 days after a claim: no streak", 2 * DAY, 5, 2, true, 5, -1, 6, 2},
        {"the last streak entry starts the streak again", DAY + HOUR, 3, 4, true, 3, 4, 4, 0},
        {"the last daily entry goes 16 back", DAY + HOUR, 17, 0, true, 17, 0, 2, 1},
        // Stored by a longer calendar: the lists' last entries, then both counts start over.
        {"counts past both lists", DAY + HOUR, 40, 9, true, 17, 4, 2, 0},
        {"a count below the list", DAY + HOUR, -3, 0, true, 0, 0, -2, 1},
    };
    const int64_t now = Now();
    std::size_t saves = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EntityPtr entity = MakeState(now - c.since, c.taken, c.streak);
        const Given given = Claim();
        EXPECT_EQ(given.answered, c.opens);
        EXPECT_EQ(given.daily, c.daily);
        EXPECT_EQ(given.streak, c.streakGiven);
        const CalendarStateComponent* state = CalendarSystem::GetState();
        ASSERT_TRUE(state);
        EXPECT_EQ(state->TakenCount, c.takenAfter);
        EXPECT_EQ(state->StreakCount, c.streakAfter);
        if (c.opens) {
            // Saved as claimed at now; applied as opening a day later.
            ASSERT_EQ(saver->SavedCalendarStates().size(), ++saves);
            const auto& saved = saver->SavedCalendarStates().back();
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->LastTakingTime, now);
            EXPECT_EQ(saved->TakenCount, c.takenAfter);
            EXPECT_EQ(answers[0].NewCalendarState->LastRewardTime.Ticks, now + DAY);
            EXPECT_EQ(state->LastTakingTime, now + DAY);
        } else {
            EXPECT_EQ(saver->SavedCalendarStates().size(), saves) << "a refused claim saves nothing";
            EXPECT_EQ(state->LastTakingTime, now - c.since);
        }
        Ecs::RemoveEntity(entity);
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// From a new player's start: the first claim opens 26 hours after the local start (client time is
// two hours ahead), then every claim comes two days after the one before, not one.
TEST_F(CalendarClaimTest, ANewPlayerClaimsAfter26HoursAndThenEveryOtherDay) {
    const int64_t start = Now();
    CalendarSystem::CreateState(std::nullopt);
    const CalendarStateComponent* fresh = CalendarSystem::GetState();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->LastTakingTime, start + 2 * HOUR);
    EXPECT_EQ(fresh->TakenCount, 0);
    EXPECT_EQ(fresh->StreakCount, -1);

    At(start + 26 * HOUR);
    EXPECT_FALSE(Claim().answered) << "an early claim";
    At(start + 26 * HOUR + SECOND);
    Given given = Claim();
    EXPECT_TRUE(given.answered);
    EXPECT_EQ(given.daily, 0);
    EXPECT_EQ(given.streak, -1) << "no streak reward before the first streak";
    const int64_t first = Now();

    At(first + DAY + HOUR);
    EXPECT_FALSE(Claim().answered) << "a day after a claim is too early";
    At(first + 2 * DAY);
    EXPECT_FALSE(Claim().answered);
    At(first + 2 * DAY + SECOND);
    given = Claim();
    EXPECT_EQ(given.daily, 1);
    EXPECT_EQ(given.streak, 0);
    const int64_t second = Now();

    At(second + 3 * DAY + HOUR);
    given = Claim();
    EXPECT_EQ(given.daily, 2);
    EXPECT_EQ(given.streak, -1) << "the streak is broken";
    EXPECT_EQ(CalendarSystem::GetState()->StreakCount, 1) << "and kept for the next streak";

    // Each claim's drops reached the player.
    EXPECT_EQ(Held("items/gold"), 1 + 2 + 3);
    EXPECT_EQ(Held("items/crystals"), 1);
    EXPECT_EQ(saver->SavedCalendarStates().size(), 3u);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Twenty claims in rhythm walk the 18 daily entries, go back to entry 2 (18 - 16), and run the five
// streak entries round.
TEST_F(CalendarClaimTest, ClaimsInRhythmWrapSixteenBackAndRunTheStreakRound) {
    MakeState(Now() - DAY - SECOND, 0, -1);
    std::vector<int32_t> daily, streak;
    for (int i = 0; i < 20; ++i) {
        const Given given = Claim();
        daily.push_back(given.daily);
        streak.push_back(given.streak);
        At(Now() + 2 * DAY + SECOND);
    }
    EXPECT_EQ(daily, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 2, 3}));
    EXPECT_EQ(streak, (std::vector<int32_t>{-1, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3}));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

using CalendarAnswerTest = CalendarFixture;

// An answer's drops become calendar rewards, announced before any is handed over, then given to the
// player; the state is replaced by a new component holding the answer's state.
TEST_F(CalendarAnswerTest, AnAnswerIsAnnouncedThenGivenAndReplacesTheState) {
    const EntityPtr entity = MakeState(5, 1, 1);
    const auto before = entity->GetShared<CalendarStateComponent>();
    CalendarRewardRequestData answer(CalendarStateData(::Utils::DateTime{777}, 9, 3),
                                     {DropData{50, std::nullopt, "items/gold"},
                                      DropData{std::nullopt, std::nullopt, "items/missing"},
                                      DropData{std::nullopt, std::nullopt, "items/key"}});
    calendar->OnRewardTaken.Invoke(answer);

    ASSERT_EQ(CreatedRecorder::seen.size(), 1u);
    EXPECT_EQ(CreatedRecorder::seen[0], (std::pair<std::size_t, std::size_t>{2, 0})) << "made, not yet given";
    EXPECT_TRUE(Logged("no record \"items/missing\""));
    EXPECT_EQ(Held("items/gold"), 50);
    const auto rewards = Ecs::NodesOf<Nodes::CalendarSystem_CalendarRewardNode>();
    for (const auto& node : rewards) {
        EXPECT_TRUE(node->EntityPtr()->Has<SelfComponent>()) << "handed over";
        EXPECT_FALSE(node->EntityPtr()->Has<RewardComponent>()) << "never pending";
    }

    const auto after = entity->GetShared<CalendarStateComponent>();
    ASSERT_TRUE(after);
    EXPECT_NE(after, before) << "replaced, not edited";
    EXPECT_EQ(after->LastTakingTime, 777);
    EXPECT_EQ(after->TakenCount, 9);
    EXPECT_EQ(after->StreakCount, 3);

    // An empty answer changes nothing and announces nothing.
    calendar->OnRewardTaken.Invoke(CalendarRewardRequestData{});
    EXPECT_EQ(CreatedRecorder::seen.size(), 1u);
    EXPECT_EQ(entity->GetShared<CalendarStateComponent>(), after);

    // Switched off, the system no longer applies answers.
    Ecs::SetSystemActive<CalendarSystem>(false);
    calendar->OnRewardTaken.Invoke(answer);
    EXPECT_EQ(CreatedRecorder::seen.size(), 1u);
    Ecs::SetSystemActive<CalendarSystem>(true);
}

TEST_F(CalendarAnswerTest, WithoutAStateEntityTheRewardsAreStillGivenAndTheStateIsLogged) {
    calendar->OnRewardTaken.Invoke(
        CalendarRewardRequestData(CalendarStateData(::Utils::DateTime{1}, 1, 0), {DropData{7, std::nullopt, "items/gold"}}));
    EXPECT_EQ(Held("items/gold"), 7);
    EXPECT_EQ(CalendarSystem::GetState(), nullptr) << "no state is made";
    EXPECT_TRUE(Logged("no \"CalendarState\" entity: the claim's new state is not kept"));

    // A claim needs the state: it is refused, logged.
    EXPECT_FALSE(Claim().answered);
    EXPECT_TRUE(Logged("a claim with no calendar state"));
    EXPECT_TRUE(saver->SavedCalendarStates().empty());
}

using CalendarBadInputTest = CalendarFixture;

std::shared_ptr<CalendarRewardConfig> Calendar(int daily, int streak) {
    auto config = std::make_shared<CalendarRewardConfig>();
    for (int i = 0; i < daily; ++i)
        config->DailyRewards.push_back({"drops/daily-0" + std::to_string(i), Rarity::Common, "", "", ""});
    for (int s = 0; s < streak; ++s)
        config->StreakRewards.push_back({"drops/streak-" + std::to_string(s), Rarity::Rare, "", "", ""});
    return config;
}

// A calendar shorter than its wrap, or without streak entries, is logged and read only inside its
// lists; one without daily entries refuses the claim.
TEST_F(CalendarBadInputTest, ShortCalendarsAreLoggedAndReadOnlyInsideTheirLists) {
    CalendarRewardConfig::SetSingleton(Calendar(3, 0));
    MakeState(Now() - DAY - HOUR, 2, 0);
    Given given = Claim();
    EXPECT_EQ(given.daily, 2);
    EXPECT_EQ(given.streak, -1);
    EXPECT_TRUE(Logged("has no streak rewards: the streak gives nothing"));
    EXPECT_TRUE(Logged("has 3 daily rewards, fewer than 16"));
    EXPECT_EQ(CalendarSystem::GetState()->TakenCount, 3 - 16);
    EXPECT_EQ(CalendarSystem::GetState()->StreakCount, 0);
    At(Now() + 2 * DAY + SECOND);
    EXPECT_EQ(Claim().daily, 0) << "the first entry stands in below the list";
    EXPECT_EQ(CalendarSystem::GetState()->TakenCount, -12);

    errors.clear();
    CalendarRewardConfig::SetSingleton(Calendar(0, 5));
    At(Now() + 2 * DAY + SECOND);
    const std::size_t saves = saver->SavedCalendarStates().size();
    EXPECT_FALSE(Claim().answered);
    EXPECT_TRUE(Logged("has no daily rewards: nothing is given"));
    EXPECT_EQ(saver->SavedCalendarStates().size(), saves);
    EXPECT_EQ(CalendarSystem::GetState()->TakenCount, -12);
}

// Stored times at the ends of the range and counts too wide for the answer neither overflow nor
// crash.
TEST_F(CalendarBadInputTest, StoredTimesAtTheRangeEndsAndWideCountsAreHeld) {
    const EntityPtr future = MakeState(INT64_MAX, 0, 0);
    EXPECT_FALSE(Claim().answered) << "a reference time past every date never opens";
    Ecs::RemoveEntity(future);

    MakeState(INT64_MIN, 0, 0);
    const Given given = Claim();
    EXPECT_TRUE(given.answered) << "one before every date has long opened";
    EXPECT_EQ(given.streak, -1);
    EXPECT_EQ(errors, std::vector<std::string>{});

    const CalendarStateData wide(::Utils::DateTime{0}, 40000, -40000);
    EXPECT_EQ(wide.Progress, INT16_MAX);
    EXPECT_EQ(wide.Streak, INT16_MIN);
    EXPECT_TRUE(Logged("the taken count 40000 does not fit"));
    EXPECT_TRUE(Logged("the streak count -40000 does not fit"));
}

// Without its record the calendar refuses every claim, logged.
TEST(CalendarWithoutRecordTest, AClaimIsRefusedAndLogged) {
    TestSupport::ResetGameState();
    auto calendar = std::make_shared<ClientCalendarApi>();
    Injection::CALENDAR_API = calendar;
    TestSupport::StartGameRegistry<>();
    TestSupport::StartFixtureConfigs(std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "items" /
                                     "equip");
    std::vector<std::string> errors;
    Platform::Log::SetSink([&](Platform::LogLevel level, std::string_view message) {
        if (level == Platform::LogLevel::Error) errors.emplace_back(message);
    });
    auto state = OstrumEcs::NewComponent<CalendarStateComponent>();
    Ecs::CreateEntity(std::string(CalendarSystem::STATE_ENTITY_NAME))->AddComponent(state);
    std::vector<CalendarRewardRequestData> answers;
    calendar->OnRewardTaken.AddListener([&](const CalendarRewardRequestData& a) { answers.push_back(a); });
    calendar->TakeReward();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsEmpty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no \"calendar/calendar-rewards-config\": nothing is given"), std::string::npos) << errors[0];
    Platform::Log::Reset();
    TestSupport::ResetGameState();
}

} // namespace
} // namespace CalendarTest
