// "Main" in the window: the daily quest screen opened by the screen change the bottom panel's tab
// will send, its cards drawn with their location pictures, chests and the locked slot's veil, and
// a click on a ready quest's start button taking the player to the main menu with its location.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "config/service/ecs_config_service.h"
#include "items/daily_quest_components.h"
#include "items/daily_quest_system.h"
#include "items/economy_components.h"
#include "items/item_events.h"
#include "items/ownership_components.h"
#include "items/user_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_progress_system.h"
#include "meta/campaign_system.h"
#include "platform/time.h"
#include "platform/time_zone.h"
#include "presentation/screen_events.h"
#include "registry/nodes/ui_screens.h"
#include "interfaces/net/net_time.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/daily_quests/daily_quest_screen.h"
#include "ui/daily_quests/daily_quest_screen_builder.h"
#include "ui/screens/screen_components.h"
#include "ui/text/i18n.h"

namespace DesktopTest {
namespace {

using namespace std::chrono_literals;
using Ostrum::Net::NetTime;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// Both constants are in ticks, the unit of ServerTime().Ticks, so they can be added straight to a
// server time to make a timer's end.
constexpr int64_t MINUTE = 60 * Utils::DateTime::TICKS_PER_SECOND;
constexpr int64_t HOUR = 60 * MINUTE;

class DailyQuestWindowTest : public ShippedBattleWindowFixture {
protected:
    // The clock and the zone are process-wide, so they are put back here rather than at the end of
    // a test body, which a failed ASSERT would leave early. Without this a later test would run on
    // the stopped clock.
    void TearDown() override {
        Platform::TimeZone::Reset();
        Platform::WallClock::Reset();
        ShippedBattleWindowFixture::TearDown();
    }
    // Takes the first match among the scene's roots and gives null when there is none, so callers
    // assert the result before using it.
    static Brevane::UI::DailyQuestScreen* Screen() {
        for (auto* root : Platform::SceneObject::Roots())
            if (auto* s = root->GetBehaviourInChildren<Brevane::UI::DailyQuestScreen>(true)) return s;
        return nullptr;
    }
};

TEST_F(DailyQuestWindowTest, TheTabsScreenChangeShowsTheQuestsAndAStartedQuestGoesToTheMenuWithItsLocation) {
    // The calendar clock stands still, so the time left reads the same in every frame.
    auto clock =
        std::make_shared<Platform::ManualWallClock>(std::chrono::sys_days{std::chrono::year{2000} / 1 / 1});
    // The clock and the zone go in before LocalNow is read, so the server time is set with both in
    // place. Setting it first would tie it to the machine's own time.
    Platform::WallClock::Set(clock);
    Platform::TimeZone::Set(std::make_shared<Platform::FixedTimeZone>(3h));
    NetTime::SetServerTime(NetTime::LocalNow());

    // Two open locations, a ready quest at the temple and the timers of the other rarities.
    const auto user = Ecs::FirstNode<Brevane::Nodes::TopPanelSystem_SelfUserNode>();
    ASSERT_TRUE(user);
    const EntityPtr keys = OstrumEcs::EcsConfigService::Current().CreateEntity("items/location-key");
    // The key is given to the user before its count is raised, and the assertion below confirms
    // that a count of 3 leaves two locations unlocked. The rest of the test depends on that.
    keys->SendEvent(
        Brevane::GiveEvent(user->GetEntity().GetShared<Brevane::UserGroupComponent>(), user->EntityPtr()));
    keys->Get<Brevane::CountComponent>()->Count = 3;
    ASSERT_EQ(Brevane::CampaignProgressSystem::GetUnlockedLocationsCount(), 2);
    // The third argument, 1, is the quest's location, and the selected campaign is checked against
    // it after the click. The reward path is dereferenced unchecked, so the rarity and slot pair
    // used here must have one.
    Brevane::DailyQuestSystem::CreateDailyQuest(
        Brevane::Rarity::Rare, Brevane::EquipmentSlotType::WEAPON, 1,
        *Brevane::DailyQuestSystem::GetQuestRewardPath(Brevane::Rarity::Rare,
                                                       Brevane::EquipmentSlotType::WEAPON));
    // Held by reference, so the assignments below change the live state that the screen reads.
    auto& timers = Brevane::DailyQuestSystem::GetDailyQuestState()
                       ->Get<Brevane::DailyQuestStateComponent>()
                       .DailyQuestState;
    // Read once, so both timers count from the same instant: Common ends 125 minutes later and
    // Epic 40 minutes later.
    const int64_t now = NetTime::ServerTime().Ticks;
    timers[Brevane::Rarity::Common] = {Brevane::Rarity::Common, now + 2 * HOUR + 5 * MINUTE,
                                       Brevane::EquipmentSlotType::ARMOR};
    // Epic ends before Common, which makes it the timer the locked slot shows. Swapping the two
    // durations would change that slot's chest and its text.
    timers[Brevane::Rarity::Epic] = {Brevane::Rarity::Epic, now + 40 * MINUTE,
                                     Brevane::EquipmentSlotType::PET};

    // The main menu is entered first and given a few frames, so the daily quest screen is opened
    // from another screen, as in play. The longer run of 40 frames lets it finish appearing before
    // any pixels are counted.
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::MAIN_MENU));
    for (int i = 0; i < 5; ++i)
        window.Frame(kDt);
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::DAILY_QUESTS));
    for (int i = 0; i < 40; ++i)
        window.Frame(kDt);

    auto* screen = Screen();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->objectToToggle.Get()->ActiveInHierarchy());
    std::vector<Brevane::UI::DailyQuestUI*> cards;
    // Inactive children are skipped, since they are not on show and would upset the count. The
    // order of the children matters too: the ready quest is taken from index 0 and the locked slot
    // from index 1.
    for (auto* child : screen->dailyQuestSelector.Get()->GetSceneObject()->Children())
        if (child->ActiveSelf()) cards.push_back(child->GetBehaviour<Brevane::UI::DailyQuestUI>());
    ASSERT_EQ(cards.size(), 2u) << "the quest, then the locked slot of the earliest timer";
    Brevane::UI::DailyQuestUI* ready = cards[0];
    Brevane::UI::DailyQuestUI* locked = cards[1];

    // This is a share of the picture, while the checks below are pixel counts. All are lower
    // bounds, leaving room for parts covered by other elements or blended at the edges.
    EXPECT_GT(PictureShare(ready->bgImage.Get()->GetSceneObject(), "location-temple"), 0.4f)
        << "the temple's picture";
    EXPECT_GT(PixelsOf(ready->chestUI.Get()->itemImage.Get()->GetSceneObject(), "item-chest-medium"), 1500)
        << "the rare chest";
    EXPECT_GT(PixelsOf(ready->startButton.Get()->GetSceneObject(), "button"), 1200) << "the start button";
    EXPECT_GT(PixelsOf(locked->questNotReadyBlock.Get(), "daily-quest-card-locked"), 20000)
        << "the locked veil";
    EXPECT_GT(PixelsOf(locked->chestUI.Get()->itemImage.Get()->GetSceneObject(), "item-chest-large"), 1800)
        << "the epic chest over the veil";
    // The Epic timer has 40 minutes left, written as hours and minutes. With the clock stopped,
    // the frames drawn so far have taken nothing off it.
    EXPECT_EQ(locked->timerText.Get()->textMesh.Get()->GetText(), "00:40");
    // The first entry in the timer list is the Common one: 2 hours and 5 minutes give "02:05".
    EXPECT_EQ(screen->timersUIs.front().timer.Get()->timerText.Get()->textMesh.Get()->GetText(), "02:05");
    Keep("daily-quests-shown");

    // A click on the locked slot's start button lands on its veil.
    ClickOn(locked->startButton.Get()->GetSceneObject()->Rect());
    // Starting a quest closes this screen, as the next click shows, so its still being active
    // means the locked slot started nothing.
    EXPECT_TRUE(screen->objectToToggle.Get()->ActiveInHierarchy());

    ClickOn(ready->startButton.Get()->GetSceneObject()->Rect());
    // Matches the location number the quest was created with.
    EXPECT_EQ(Brevane::CampaignSystem::GetOrCreateSelectedLocationCampaign().LocationNumber, 1);
    // The pointer found earlier is still used here: leaving the screen switches its object off and
    // does not destroy it.
    EXPECT_FALSE(screen->objectToToggle.Get()->ActiveInHierarchy());
    EXPECT_TRUE(Ecs::FirstNode<Brevane::Nodes::MainMenuUISystem_ActiveMainMenuNode>())
        << "the main menu is the active screen";
    // Gives the main menu a few frames to draw before its picture is kept.
    for (int i = 0; i < 5; ++i)
        window.Frame(kDt);
    Keep("daily-quests-started");
}

// With no quest and no quest on its way the screen says so, rather than promising quests "in" a
// time it never shows.
TEST_F(DailyQuestWindowTest, WithNoQuestComingTheScreenSaysSo) {
    // Clearing the map removes every rarity's timer, and this test creates no quest, so there is
    // neither a card nor a countdown to show.
    Brevane::DailyQuestSystem::GetDailyQuestState()->Get<Brevane::DailyQuestStateComponent>().DailyQuestState.clear();
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::MAIN_MENU));
    for (int i = 0; i < 5; ++i) window.Frame(kDt);
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::DAILY_QUESTS));
    for (int i = 0; i < 40; ++i) window.Frame(kDt);
    auto* screen = Screen();
    // The null check comes first, so a missing screen fails the assertion and is not dereferenced.
    ASSERT_TRUE(screen && screen->objectToToggle.Get()->ActiveInHierarchy());
    const std::vector<std::string> texts = DrawnTexts();
    // Looks the key up in the language tables and compares whole strings, so the test does not
    // depend on the wording, but a drawn text with anything added to it would not match.
    const auto shows = [&](const char* key) {
        return std::find(texts.begin(), texts.end(), MultiLanguage::I18N::GetString(key)) != texts.end();
    };
    EXPECT_TRUE(shows("daily-quests.none-coming"));
    // An absence would also pass on a blank screen, so it means something only together with the
    // check above.
    EXPECT_FALSE(shows("daily-quests.next")) << "no time follows it";
    Keep("daily-quests-none-coming");
}

} // namespace
} // namespace DesktopTest
