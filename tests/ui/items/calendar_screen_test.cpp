// The calendar screen on a wall clock the tests set: which page of days it shows, where the checks
// and the one take button stand, how a claim from the take button fills the detail panel with what
// that claim gave, and how the blocker comes and goes.
#include <gtest/gtest.h>

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "interfaces/injection.h"
#include "battle/self_component.h"
#include "ecs/ecs.h"
#include "ecs/stub.h"
#include "interfaces/stored/date_time.h"
#include "items/calendar_components.h"
#include "items/calendar_data.h"
#include "items/calendar_reward_config.h"
#include "items/calendar_system.h"
#include "items/client_calendar_api.h"
#include "items/ownership_components.h"
#include "platform/art/art_library.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "platform/time_zone.h"
#include "presentation/screen_events.h"
#include "interfaces/net/net_time.h"
#include "tests/support/recording_progress_saver.h"
#include "tests/support/fixture_configs.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "ui/items/calendar_reward_selector.h"
#include "ui/items/calendar_reward_ui.h"
#include "ui/items/calendar_screen.h"
#include "ui/items/calendar_screen_builder.h"
#include "ui/items/calendar_screen_system.h"
#include "ui/screens/screen_components.h"

namespace CalendarScreenTest {
namespace {

using namespace Brevane;
using namespace std::chrono_literals;
using Brevane::UI::CalendarRewardUI;
using Brevane::UI::CalendarRewardUIData;
using Brevane::UI::CalendarScreenSystem;
using Ostrum::Net::NetTime;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

constexpr int64_t SECOND = ::Utils::DateTime::TICKS_PER_SECOND;
constexpr int64_t HOUR = 3600 * SECOND;
constexpr int64_t DAY = 24 * HOUR;
constexpr float DT = 1.0f / 64.0f;
const std::chrono::system_clock::time_point Y2000_UTC = std::chrono::sys_days{std::chrono::year{2000} / 1 / 1};

// What one entry view shows.
struct Shown {
    std::string day;
    bool check = false, take = false;
    std::string sprite;
};

// The game's registry with the local calendar service over tests/config-fixtures/items/calendar/
// (18 daily entries: day n gives n + 1 gold; 5 streak entries: entry s gives s + 1 crystals), the
// wall clock at 1 January 2000 in a zone at UTC, and the calendar screen of "Main" built hidden.
class CalendarScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        Platform::Random::Reset();
        Platform::Art::ArtLibrary::Reset();
        Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
        clock = std::make_shared<Platform::ManualWallClock>(Y2000_UTC);
        Platform::WallClock::Set(clock);
        Platform::TimeZone::Set(std::make_shared<Platform::FixedTimeZone>(0s));
        NetTime::SetServerTime(NetTime::LocalNow());
        calendar = std::make_shared<ClientCalendarApi>();
        Injection::CALENDAR_API = calendar;
        Injection::PROGRESS_SAVER = std::make_shared<TestSupport::RecordingProgressSaver>();
        TestSupport::StartGameRegistry();
        configs = TestSupport::StartFixtureConfigs(std::filesystem::path(BREVANE_TEST_DATA_DIR) /
                                                   "config-fixtures" / "items" / "calendar");
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(message);
        });
        user = configs->CreateEntity("user");
        user->Add<SelfComponent>();
    }
    void TearDown() override {
        Platform::Engine::Reset();
        Platform::Log::Reset();
        Platform::TimeZone::Reset();
        Platform::WallClock::Reset();
        Platform::Art::ArtLibrary::Reset();
        NetTime::Reset();
        TestSupport::ResetGameState();
    }

    static int64_t Now() { return NetTime::ServerTime().Ticks; }
    void Wait(int64_t ticks) { clock->Advance(std::chrono::nanoseconds(ticks * 100)); }

    static EntityPtr MakeState(int64_t last, int32_t taken, int32_t streak) {
        auto state = OstrumEcs::NewComponent<CalendarStateComponent>();
        state->LastTakingTime = last;
        state->TakenCount = taken;
        state->StreakCount = streak;
        EntityPtr entity = Ecs::CreateEntity(std::string(CalendarSystem::STATE_ENTITY_NAME));
        entity->AddComponent(state);
        return entity;
    }

    // The screen as "Main" builds it, opened the way the menu opens it.
    void Open(int pageSize = 7) {
        CalendarScreenLayout layout;
        layout.dailyRewardsCount = pageSize;
        objects = BuildCalendarScreen(Platform::SceneObject::Create("Screens"), layout);
        menu = Ecs::CreateEntity(std::string("MainMenuScreen"));
        menu->AddComponent(OstrumEcs::NewComponent<ScreenComponent>())->ScreenType = ScreenTypes::MAIN_MENU;
        Platform::Engine::StepFrames(1, DT);
        Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::CALENDAR));
        Platform::Engine::StepFrames(2, DT); // the new entry views start
    }
    UI::CalendarScreen& Screen() const { return *objects.screen; }

    static std::vector<Shown> Row(UI::CalendarRewardSelector* selector) {
        std::vector<Shown> out;
        for (Platform::SceneObject* child : selector->GetSceneObject()->Children()) {
            auto* view = child->GetBehaviour<CalendarRewardUI>();
            if (!view || !child->ActiveSelf()) continue;
            out.push_back({view->dayNumber.Get()->GetText(), view->greenCheck.Get()->ActiveSelf(),
                           view->takeButton.Get()->GetSceneObject()->ActiveSelf(),
                           view->rewardUI.Get()->itemImage.Get()->SpriteId()});
        }
        return out;
    }
    std::vector<Shown> Daily() const { return Row(Screen().rewardSelector.Get()); }
    std::vector<Shown> Streak() const { return Row(Screen().rewardStreakContainer.Get()); }
    static std::string Days(const std::vector<Shown>& row) {
        std::string s;
        for (const Shown& e : row) s += e.day + (e.check ? "v" : "") + (e.take ? "T" : "") + " ";
        return s;
    }
    // Presses the take button that is shown, as a tap on it does.
    bool PressTake() {
        for (Platform::SceneObject* child : Screen().rewardSelector.Get()->GetSceneObject()->Children()) {
            auto* view = child->GetBehaviour<CalendarRewardUI>();
            if (view && child->ActiveSelf() && view->takeButton.Get()->GetSceneObject()->ActiveSelf()) {
                view->takeButton.Get()->Click();
                return true;
            }
        }
        return false;
    }
    // The cards the detail panel shows, by their count text.
    std::vector<std::string> DetailCounts() const {
        std::vector<std::string> out;
        for (const auto& [key, card] : Screen().detailRewardContainer.Get()->GetItems()) {
            const auto& text = card->countText.Get()->TextData();
            const bool counted = text && text->Parameters && !text->Parameters->empty() &&
                                 card->countText.Get()->GetSceneObject()->ActiveSelf();
            std::string count;
            if (counted) {
                const auto& parameter = text->Parameters->front();
                if (const auto* n = std::get_if<int64_t>(&parameter)) count = std::to_string(*n);
                if (const auto* t = std::get_if<std::string>(&parameter)) count = *t;
            }
            out.push_back(count);
        }
        return out;
    }
    bool DetailShown() const { return Screen().detailReward.Get()->ActiveSelf(); }
    bool BlockerShown() const { return Screen().screenBlocker.Get()->ActiveSelf(); }

    std::shared_ptr<Platform::ManualWallClock> clock;
    std::shared_ptr<ClientCalendarApi> calendar;
    OstrumEcs::EcsConfigService* configs = nullptr;
    EntityPtr user;
    CalendarScreenObjects objects;
    EntityPtr menu;
    std::vector<std::string> errors;
};

using CalendarPageTest = CalendarScreenFixture;
using CalendarClaimScreenTest = CalendarScreenFixture;

// The page that holds the next claim, its checks and its one take button, straight from the
// entry lists: days are shown 1-based, "v" a check, "T" the take button.
TEST_F(CalendarPageTest, ThePageHoldsTheNextClaimWithChecksBeforeItAndOneTakeButton) {
    const auto config = CalendarRewardConfig::INSTANCE();
    struct Case {
        const char* what;
        int pageSize;
        int32_t taken;
        int64_t since;
        const char* days;
    };
    const Case cases[] = {
        {"taken 9 after more than a day", 7, 9, DAY + SECOND, "8v 9v 10T 11 12 13 14 "},
        {"taken 9 at exactly a day", 7, 9, DAY, "8v 9v 10 11 12 13 14 "},
        {"taken 7: a fresh page", 7, 7, DAY + SECOND, "8T 9 10 11 12 13 14 "},
        {"taken 7 inside the cooldown", 7, 7, HOUR, "8 9 10 11 12 13 14 "},
        {"a page past the list's end", 7, 16, 2 * DAY, "15v 16v 17T 18 19 20 21 "},
        {"one day a page", 1, 3, 2 * DAY, "4T "},
        {"no page size counts as one", 0, 3, 2 * DAY, "4T "},
        {"a count below the list", 7, -2, 2 * DAY, "1T 2 3 4 5 6 7 "},
        {"a reference time far ahead", 7, 9, INT64_MIN / 2, "8v 9v 10 11 12 13 14 "},
    };
    const int64_t now = Now();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CalendarStateComponent state;
        state.LastTakingTime = now - c.since;
        state.TakenCount = c.taken;
        state.StreakCount = 2;
        const auto rewards = CalendarScreenSystem::GetRewards(*config, state, c.pageSize, now);
        std::string days;
        for (const CalendarRewardUIData& e : rewards.Daily)
            days += std::to_string(e.DayNumber) + (e.IsTaken ? "v" : "") + (e.CanBeTaken ? "T" : "") + " ";
        EXPECT_EQ(days, c.days);
        // Days past the daily list are empty cards.
        for (const CalendarRewardUIData& e : rewards.Daily)
            EXPECT_EQ(e.RewardUIData.SpriteId.empty(), e.DayNumber > 18) << e.DayNumber;
        EXPECT_EQ(rewards.Daily.front().RewardUIData.Description.TranslationKey,
                  config->DailyRewards[static_cast<std::size_t>(rewards.Daily.front().DayNumber - 1)].DescriptionKey);
    }
    // A stored time at the far end of the range is long past: the claim is open.
    CalendarStateComponent oldest;
    oldest.LastTakingTime = INT64_MIN;
    oldest.TakenCount = 9;
    EXPECT_TRUE(CalendarScreenSystem::GetRewards(*config, oldest, 7, INT64_MAX).Daily[2].CanBeTaken);
}

TEST_F(CalendarPageTest, TheStreakRowShowsEveryStreakEntryCheckedUpToTheStreakAndNeverATakeButton) {
    const auto config = CalendarRewardConfig::INSTANCE();
    const std::pair<int32_t, const char*> cases[] = {
        {-1, "1 2 3 4 5 "}, {0, "1 2 3 4 5 "}, {2, "1v 2v 3 4 5 "}, {4, "1v 2v 3v 4v 5 "}, {9, "1v 2v 3v 4v 5v "}};
    for (const auto& [streak, expected] : cases) {
        CalendarStateComponent state;
        state.LastTakingTime = Now() - 2 * DAY;
        state.StreakCount = streak;
        const auto rewards = CalendarScreenSystem::GetRewards(*config, state, 7, Now());
        std::string days;
        for (const CalendarRewardUIData& e : rewards.Streak)
            days += std::to_string(e.DayNumber) + (e.IsTaken ? "v" : "") + (e.CanBeTaken ? "T" : "") + " ";
        EXPECT_EQ(days, expected) << "streak " << streak;
    }
}

TEST_F(CalendarClaimScreenTest, OpenedByItsScreenEventTheViewsShowThePageAndTheStreakRow) {
    MakeState(Now() - DAY - SECOND, 9, 2);
    Open();
    EXPECT_TRUE(Screen().objectToToggle.Get()->ActiveSelf());
    EXPECT_EQ(Days(Daily()), "8v 9v 10T 11 12 13 14 ");
    EXPECT_EQ(Days(Streak()), "1v 2v 3 4 5 ");
    EXPECT_EQ(Daily()[0].sprite, "calendar-day-empty") << "the fixture's picture is unknown to the cards";
    EXPECT_FALSE(BlockerShown());
    EXPECT_FALSE(DetailShown());

    Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::MAIN_MENU));
    EXPECT_FALSE(Screen().objectToToggle.Get()->ActiveSelf()) << "leaving hides it";
}

TEST_F(CalendarClaimScreenTest, TheTakeButtonClaimsAndTheDetailPanelListsOnlyThatClaimsCountedRewards) {
    MakeState(Now() - DAY - SECOND, 9, 2);
    Open();
    ASSERT_TRUE(PressTake());
    // Day 10 gives 10 gold, the third streak entry 3 crystals.
    EXPECT_FALSE(BlockerShown()) << "the new state refilled the screen";
    ASSERT_TRUE(DetailShown());
    EXPECT_EQ(DetailCounts(), (std::vector<std::string>{"10", "3"})) << "in the order given";
    EXPECT_EQ(Days(Daily()), "8v 9v 10v 11 12 13 14 ");
    EXPECT_EQ(Days(Streak()), "1v 2v 3v 4 5 ");
    Screen().closeDetailButton.Get()->Click();
    EXPECT_FALSE(DetailShown());

    // The next claim opens two days later; its panel holds its own rewards only.
    Wait(2 * DAY + SECOND);
    Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::MAIN_MENU));
    Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::CALENDAR));
    Platform::Engine::StepFrames(1, DT);
    EXPECT_EQ(Days(Daily()), "8v 9v 10v 11T 12 13 14 ");
    ASSERT_TRUE(PressTake());
    EXPECT_EQ(DetailCounts(), (std::vector<std::string>{"11", "4"}));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// With one day a page the take button comes back on the same pooled view each time, which the
// selector already holds as selected: the second press must still claim.
TEST_F(CalendarClaimScreenTest, WithOneDayAPageEachClaimOnTheSameViewGoesThrough) {
    MakeState(Now() - DAY - SECOND, 3, -1);
    Open(1);
    ASSERT_TRUE(PressTake());
    EXPECT_EQ(CalendarSystem::GetState()->TakenCount, 4);
    Wait(2 * DAY + SECOND);
    Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::MAIN_MENU));
    Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::CALENDAR));
    Platform::Engine::StepFrames(1, DT);
    EXPECT_EQ(Days(Daily()), "5T ");
    ASSERT_TRUE(PressTake());
    EXPECT_EQ(CalendarSystem::GetState()->TakenCount, 5);
    EXPECT_EQ(Days(Daily()), "6 ");
}

// The service refuses a claim whose cooldown has not passed after all (here the reference time
// moved on while the screen stood open): nothing rebuilds the screen, so the refusal itself must
// release the blocker, and the player keeps the screen and its take button for a later press.
TEST_F(CalendarClaimScreenTest, ARefusedClaimReleasesTheBlockerAndChangesNothing) {
    const EntityPtr state = MakeState(Now() - DAY - SECOND, 9, 2);
    Open();
    state->Get<CalendarStateComponent>()->LastTakingTime = Now();
    ASSERT_TRUE(PressTake());
    EXPECT_FALSE(BlockerShown());
    EXPECT_FALSE(DetailShown());
    EXPECT_EQ(CalendarSystem::GetState()->TakenCount, 9);
    EXPECT_EQ(Days(Daily()), "8v 9v 10T 11 12 13 14 ");

    // Once the cooldown has passed, the same take button, still selected, claims.
    Wait(DAY + SECOND);
    ASSERT_TRUE(PressTake());
    EXPECT_EQ(CalendarSystem::GetState()->TakenCount, 10);
    EXPECT_EQ(Days(Daily()), "8v 9v 10v 11 12 13 14 ");
}

TEST_F(CalendarClaimScreenTest, RewardsWithoutACountOrAClosedScreenLeaveThePanelClosed) {
    MakeState(Now() - HOUR, 9, 2);
    Open();
    // A single item of a claim: no count, so no card.
    const EntityPtr single = Ecs::CreateEntity(std::string("Ring"));
    single->Add<CalendarRewardComponent>();
    Ecs::STUB()->SendEvent(CalendarRewardCreatedEvent{});
    EXPECT_FALSE(DetailShown());

    // A counted reward while the calendar is not the screen shown.
    Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::MAIN_MENU));
    const EntityPtr gold = configs->CreateEntity("items/gold");
    gold->Get<CountComponent>()->Count = 5;
    gold->Add<CalendarRewardComponent>();
    Ecs::STUB()->SendEvent(CalendarRewardCreatedEvent{});
    EXPECT_FALSE(DetailShown());
}

} // namespace
} // namespace CalendarScreenTest

namespace CalendarScreenArtTest {
namespace {

using Platform::Art::ArtLibrary;

class CalendarScreenArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        ArtLibrary::Reset();
        Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
    }
    void TearDown() override { ArtLibrary::Reset(); }
};

// Every picture the screen names is drawn, and every shipped calendar entry shows its own picture
// on its card rather than the fallback.
TEST_F(CalendarScreenArtTest, EveryPictureOfTheScreenAndOfTheShippedEntriesIsInTheCatalogue) {
    const Brevane::CalendarScreenLayout layout;
    std::vector<std::string> ids = {layout.panelSprite,  layout.entrySprite,  layout.checkSprite,
                                    layout.takeSprite,   layout.itemFallback, layout.detailSprite,
                                    layout.closeSprite,  layout.blockerSprite};
    ids.insert(ids.end(), layout.itemSprites.begin(), layout.itemSprites.end());
    ids.insert(ids.end(), layout.raritySprites.begin(), layout.raritySprites.end());
    EXPECT_EQ(layout.raritySprites.size(), 6u); // None to Legendary
    for (const std::string& id : ids) EXPECT_NE(ArtLibrary::FindSprite(id), nullptr) << id;

    const YAML::Node record = YAML::LoadFile(std::string(BREVANE_SOURCE_DIR) +
                                             "/content/config/calendar/calendar-rewards-config.yml");
    int seen = 0;
    for (const char* list : {"DailyRewards", "StreakRewards"})
        for (const auto& entry : record[list]) {
            ++seen;
            const std::string sprite = entry["SpriteId"].as<std::string>();
            EXPECT_NE(std::find(layout.itemSprites.begin(), layout.itemSprites.end(), sprite), layout.itemSprites.end())
                << sprite;
        }
    EXPECT_GE(seen, layout.dailyRewardsCount);
}

} // namespace
} // namespace CalendarScreenArtTest
