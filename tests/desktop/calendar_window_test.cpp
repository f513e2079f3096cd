// "Main" in the window: the calendar opens on its change-screen event as the menu sends it, shows
// the days taken with their green checks, and a click on the take button claims the day and shows
// what it gave in the detail panel.
#include <string>

#include "ecs/ecs.h"
#include "items/calendar_components.h"
#include "items/calendar_system.h"
#include "presentation/screen_events.h"
#include "interfaces/net/net_time.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/text/i18n.h"
#include "ui/items/calendar_reward_selector.h"
#include "ui/items/calendar_reward_ui.h"
#include "ui/items/calendar_screen.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;

constexpr int64_t DAY = 24LL * 3600 * ::Utils::DateTime::TICKS_PER_SECOND;

class CalendarWindowTest : public ShippedBattleWindowFixture {
protected:
    static Brevane::UI::CalendarScreen* Calendar() {
        for (auto* root : Platform::SceneObject::Roots())
            if (auto* s = root->GetBehaviourInChildren<Brevane::UI::CalendarScreen>(true)) return s;
        return nullptr;
    }
    // The shown entry of a day, or none.
    static Brevane::UI::CalendarRewardUI* Day(Brevane::UI::CalendarScreen* screen, const std::string& day) {
        for (auto* child : screen->rewardSelector.Get()->GetSceneObject()->Children()) {
            auto* view = child->GetBehaviour<Brevane::UI::CalendarRewardUI>();
            if (view && child->ActiveSelf() && view->dayNumber.Get()->GetText() == day) return view;
        }
        return nullptr;
    }
};

TEST_F(CalendarWindowTest, TheCalendarShowsTakenDaysAndAClickOnTakeClaimsTheDayIntoTheDetailPanel) {
    auto* screen = Calendar();
    ASSERT_TRUE(screen);
    // A returning player: two days taken, the last two days ago.
    Brevane::CalendarStateComponent* state = Brevane::CalendarSystem::GetState();
    ASSERT_TRUE(state) << "start-up made the calendar state";
    state->TakenCount = 2;
    state->StreakCount = 0;
    state->LastTakingTime = Ostrum::Net::NetTime::ServerTime().Ticks - 2 * DAY;

    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::MAIN_MENU));
    window.Frame(kDt);
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::CALENDAR));
    ASSERT_TRUE(FramesUntil([&] { return screen->objectToToggle.Get()->ActiveInHierarchy(); }, 30));
    for (int i = 0; i < 40; ++i) window.Frame(kDt);
    auto* first = Day(screen, "1");
    auto* third = Day(screen, "3");
    ASSERT_TRUE(first && third && Day(screen, "7"));
    EXPECT_TRUE(first->greenCheck.Get()->ActiveInHierarchy());
    EXPECT_GT(PixelsOf(first->greenCheck.Get(), "calendar-check"), 100) << "the green check is drawn";
    EXPECT_GT(PixelsOf(screen->objectToToggle.Get(), "calendar-panel"), 20000) << "the panel";
    Platform::SceneObject* take = third->takeButton.Get()->GetSceneObject();
    ASSERT_TRUE(take->ActiveInHierarchy());
    EXPECT_GT(PixelsOf(take, "calendar-take"), 200) << "the take button is drawn";
    Keep("calendar-shown");

    ClickOn(take->Rect());
    for (int i = 0; i < 40; ++i) window.Frame(kDt);
    EXPECT_EQ(Brevane::CalendarSystem::GetState()->TakenCount, 3) << "the click claimed day 3";
    EXPECT_TRUE(third->greenCheck.Get()->ActiveInHierarchy() || Day(screen, "3")->greenCheck.Get()->ActiveSelf());
    EXPECT_FALSE(screen->screenBlocker.Get()->ActiveSelf());
    ASSERT_TRUE(screen->detailReward.Get()->ActiveInHierarchy()) << "day 3 gives gold, a counted reward";
    EXPECT_FALSE(screen->detailRewardContainer.Get()->GetItems().empty());
    EXPECT_GT(PixelsOf(screen->detailReward.Get(), "calendar-detail-panel"), 10000) << "the detail panel";
    Keep("calendar-detail");

    ClickOn(screen->closeDetailButton.Get()->GetSceneObject()->Rect());
    EXPECT_FALSE(screen->detailReward.Get()->ActiveSelf()) << "closed by its button";
}

// The first day of a new player's calendar is not due before a day has passed: it says when it
// comes instead of showing nothing at all.
TEST_F(CalendarWindowTest, ACalendarWithNothingToTakeYetMarksTheDayThatComesNext) {
    auto* screen = Calendar();
    ASSERT_TRUE(screen);
    Brevane::CalendarStateComponent* state = Brevane::CalendarSystem::GetState();
    ASSERT_TRUE(state);
    state->TakenCount = 0;
    state->LastTakingTime = Ostrum::Net::NetTime::ServerTime().Ticks;

    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::MAIN_MENU));
    window.Frame(kDt);
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::CALENDAR));
    ASSERT_TRUE(FramesUntil([&] { return screen->objectToToggle.Get()->ActiveInHierarchy(); }, 30));
    for (int i = 0; i < 40; ++i) window.Frame(kDt);
    auto* first = Day(screen, "1");
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->takeButton.Get()->GetSceneObject()->ActiveInHierarchy()) << "not due yet";
    int notes = 0;
    for (const std::string& text : DrawnTexts()) notes += text == MultiLanguage::I18N::GetString("calendar.next-day");
    EXPECT_EQ(notes, 1) << "the first day says it comes tomorrow, and no other day does";
    Keep("calendar-next-day");
}

} // namespace
} // namespace DesktopTest
