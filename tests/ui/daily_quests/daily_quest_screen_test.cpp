// The daily quest screen in the shipped "Main", opened as the bottom panel's tab will open it: the
// ready quests, then a locked slot per earliest timer while quests are still to come, the per-rarity
// timers as "hh:mm", the rebuild every four seconds while shown, and the start of a ready quest.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/self_component.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "items/daily_quest_components.h"
#include "items/daily_quest_system.h"
#include "items/economy_components.h"
#include "items/item_events.h"
#include "items/loot_container_system.h"
#include "items/ownership_components.h"
#include "items/user_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_progress_system.h"
#include "meta/campaign_system.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/time_zone.h"
#include "presentation/screen_events.h"
#include "registry/nodes/ui_screens.h"
#include "interfaces/net/net_time.h"
#include "tests/support/battle_harness.h"
#include "ui/daily_quests/daily_quest_screen.h"
#include "ui/daily_quests/daily_quest_ui_system.h"
#include "ui/screens/screen_components.h"

namespace DailyQuestScreenTest {
namespace {

using namespace Brevane;
using namespace std::chrono_literals;
using Brevane::UI::DailyQuestScreen;
using Brevane::UI::DailyQuestUI;
using Ostrum::Net::NetTime;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// Spans are counted in ticks, the unit of the server time they are added to when a timer is set.
constexpr int64_t MINUTE = 60 * Utils::DateTime::TICKS_PER_SECOND;
constexpr int64_t HOUR = 60 * MINUTE;
constexpr int64_t DAY = 24 * HOUR;
// Midnight UTC, which the fixture's zone shows as three in the morning.
const std::chrono::system_clock::time_point Y2000_UTC =
    std::chrono::sys_days{std::chrono::year{2000} / 1 / 1};

// What a player sees of one card of the list.
struct Card {
    bool ready = false;
    bool startable = false;
    std::string background; // the location picture's sprite, empty when none shows
    std::string chest;      // the chest picture's sprite
    std::string timer;      // the time left of a locked slot
    // Copied for locked slots too, but it is compared with a background just for ready quests.
    int32_t location = 0;
};

// The shipped game started up to "Main" (three quest rarities, two locations once the player holds
// three keys), the calendar clock standing at 1 January 2000 in a zone three hours ahead, network
// time set as start-up sets it.
class DailyQuestScreenTest : public ::testing::Test {
protected:
    // The order matters: the game starts first, then clock and zone are replaced, and only then is
    // server time taken from them. Taken earlier, it would not start from the pinned moment and
    // the timers could not be predicted to the minute.
    void SetUp() override {
        game = std::make_unique<TestSupport::BattleHarness>(7);
        ASSERT_TRUE(game->IsMainOpen());
        clock = std::make_shared<Platform::ManualWallClock>(Y2000_UTC);
        Platform::WallClock::Set(clock);
        Platform::TimeZone::Set(std::make_shared<Platform::FixedTimeZone>(3h));
        NetTime::SetServerTime(NetTime::LocalNow());
        // Keeps error messages alone, so a test can demand that a problem was reported, or that
        // none was. The sink holds a pointer to the fixture and has to be removed before the
        // fixture goes.
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(message);
        });
    }
    // Undoes the set-up with the log sink first, so messages written while the game shuts down no
    // longer reach this fixture. The game is destroyed while the pinned clock and zone are still
    // in place, and those are given back last.
    void TearDown() override {
        Platform::Log::Reset();
        game.reset();
        Platform::TimeZone::Reset();
        Platform::WallClock::Reset();
    }

    DailyQuestScreen* Screen() const { return game->Main().dailyQuests.screen; }
    const EntityPtr& ScreenEntity() const { return game->Main().dailyQuests.entity; }
    // Asks for the state in the hierarchy and not the object's own flag, so content under a hidden
    // parent counts as hidden.
    bool Shown() const {
        auto* content = Screen()->objectToToggle.Get();
        return content && content->ActiveInHierarchy();
    }

    // The player holds three location keys: the second location opens.
    static void OpenSecondLocation() {
        // A failed ASSERT in this helper leaves the helper but not the test that called it; the
        // test goes on with one location and fails at its card counts.
        const auto user = Ecs::FirstNode<Nodes::TopPanelSystem_SelfUserNode>();
        ASSERT_TRUE(user);
        const EntityPtr key = OstrumEcs::EcsConfigService::Current().CreateEntity("items/location-key");
        // Giving the key puts it into the user's group, and the count is raised directly on the
        // item afterwards. One given key with a count of three stands for three keys.
        key->SendEvent(GiveEvent(user->GetEntity().GetShared<UserGroupComponent>(), user->EntityPtr()));
        key->Get<CountComponent>()->Count = 3;
        ASSERT_EQ(CampaignProgressSystem::GetUnlockedLocationsCount(), 2);
    }
    static std::string ChestOf(Rarity rarity) {
        // Dereferences the result unchecked, so it may be called just for rarities that have a
        // weapon chest configured.
        return *DailyQuestSystem::GetQuestRewardPath(rarity, EquipmentSlotType::WEAPON);
    }
    static void Quest(Rarity rarity, int32_t location) {
        DailyQuestSystem::CreateDailyQuest(rarity, EquipmentSlotType::WEAPON, location, ChestOf(rarity));
    }
    // A timer of the rarity that unlocks this far ahead in server time.
    static void Timer(Rarity rarity, int64_t fromNow, EquipmentSlotType chest = EquipmentSlotType::ARMOR) {
        // Written straight into the state, one timer per rarity: a second call for the same rarity
        // replaces the first. A negative span makes a timer that has already run out.
        DailyQuestSystem::GetDailyQuestState()->Get<DailyQuestStateComponent>().DailyQuestState[rarity] =
            DailyQuestTimerData{rarity, NetTime::ServerTime().Ticks + fromNow, chest};
    }

    // Takes the route of the bottom panel's tab, a screen event, followed by one step of the game.
    // Calling it while the screen is already shown rebuilds the list as well, which the tests that
    // open several times rely on.
    void Open() {
        Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::DAILY_QUESTS));
        game->Step();
    }

    static std::string SpriteOf(const Platform::Image* image) {
        return image && image->sprite ? image->sprite->id : std::string();
    }
    // Reads the cards from the scene objects in the order of the list, so it checks what is
    // displayed and not the data behind it.
    std::vector<Card> Cards() const {
        std::vector<Card> out;
        auto* list = Screen()->dailyQuestSelector.Get()->GetSceneObject();
        for (Platform::SceneObject* child : list->Children()) {
            // Inactive children are not cards the player sees, so they must not be counted.
            if (!child->ActiveSelf()) continue;
            auto* view = child->GetBehaviour<DailyQuestUI>();
            Card card;
            card.ready = view->questTextBlock.Get()->ActiveSelf();
            // Exactly one of the two blocks may show; both or neither would leave the card's state
            // unclear, and this fails in whichever test reads the cards.
            EXPECT_NE(card.ready, view->questNotReadyBlock.Get()->ActiveSelf());
            card.startable = view->startButton.Get()->interactable;
            // A hidden picture may still hold a sprite. Reporting an id just for an active one
            // keeps such a leftover from passing as a visible background.
            if (view->bgImage.Get()->GetSceneObject()->ActiveSelf())
                card.background = SpriteOf(view->bgImage.Get());
            card.chest = SpriteOf(view->chestUI.Get()->itemImage.Get());
            if (!card.ready) card.timer = view->timerText.Get()->textMesh.Get()->GetText();
            card.location = view->LocationNumber;
            out.push_back(card);
        }
        return out;
    }
    std::string TimerText(Rarity rarity) const {
        // A missing view gives a text of its own, which differs both from a time and from the
        // empty text of a view that was never set.
        for (const auto& tuple : Screen()->timersUIs)
            if (tuple.rarity == rarity) return tuple.timer.Get()->timerText.Get()->textMesh.Get()->GetText();
        return "(no view)";
    }
    bool Logged(const std::string& part) const {
        for (const auto& line : errors)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<TestSupport::BattleHarness> game;
    std::shared_ptr<Platform::ManualWallClock> clock;
    std::vector<std::string> errors;
};

TEST_F(DailyQuestScreenTest, ReadyQuestsComeFirstThenALockedSlotForEachEarliestTimerWhileQuestsAreToCome) {
    struct Case {
        const char* name;
        std::vector<std::pair<Rarity, int32_t>> quests;
        std::vector<std::pair<Rarity, int64_t>> timers;
        // The number of locked slots is the open locations minus the ready quests, but no more
        // than there are timers. With two locations and one quest, 2 - 1 = 1 slot goes to the
        // earliest timer, Epic at one hour, and Rare and Common are left out.
        std::vector<Rarity> expected; // rarities of the cards, ready quests first
        int ready;
    };
    const std::vector<Case> cases = {
        {"no quest: two locations allow two slots, the two earliest timers",
         {},
         {{Rarity::Common, 3 * HOUR}, {Rarity::Rare, 2 * HOUR}, {Rarity::Epic, 1 * HOUR}},
         {Rarity::Epic, Rarity::Rare},
         0},
        {"one quest, then one locked slot",
         {{Rarity::Common, 1}},
         {{Rarity::Common, 3 * HOUR}, {Rarity::Rare, 2 * HOUR}, {Rarity::Epic, 1 * HOUR}},
         {Rarity::Common, Rarity::Epic},
         1},
        {"as many quests as open locations: no locked slot",
         {{Rarity::Rare, 0}, {Rarity::Common, 1}},
         {{Rarity::Epic, 1 * HOUR}},
         {Rarity::Rare, Rarity::Common},
         2},
        {"fewer timers than wanted slots: one slot per timer",
         {},
         {{Rarity::Rare, 2 * HOUR}},
         {Rarity::Rare},
         0},
    };
    // Done once before the loop, since the keys stay with the player while quests and timers are
    // cleared for each case.
    OpenSecondLocation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& node : Ecs::NodesOf<DailyQuestSystem::DailyQuestNode>())
            Ecs::RemoveEntity(node->EntityPtr());
        // Timers of the previous case would otherwise compete for the locked slots of this one.
        DailyQuestSystem::GetDailyQuestState()->Get<DailyQuestStateComponent>().DailyQuestState.clear();
        for (const auto& [rarity, location] : c.quests)
            Quest(rarity, location);
        for (const auto& [rarity, span] : c.timers)
            Timer(rarity, span);
        Open();
        ASSERT_TRUE(Shown());
        // The data and the cards are checked separately: the rarities show that the choice and
        // order are right, the cards that the screen displays them in that same order.
        const auto data = UI::DailyQuestUISystem::GetQuestsData();
        std::vector<Rarity> rarities;
        for (const auto& entry : data)
            rarities.push_back(entry.Rarity);
        EXPECT_EQ(rarities, c.expected);
        const auto cards = Cards();
        ASSERT_EQ(cards.size(), c.expected.size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // Ready quests fill the front of the list, so the index alone decides what a card must
            // be. In the second case ready is 1: card 0 is the quest, card 1 the locked slot.
            const bool ready = static_cast<int>(i) < c.ready;
            EXPECT_EQ(cards[i].ready, ready) << i;
            EXPECT_EQ(cards[i].startable, ready) << i;
            // The first location is the forest, the second the temple; a locked slot shows none.
            if (ready)
                EXPECT_EQ(cards[i].background,
                          cards[i].location == 0 ? "location-forest" : "location-temple");
            else
                EXPECT_EQ(cards[i].background, "");
            // The chest picture follows the rarity for ready and locked cards alike, although the
            // quests are made with weapon chests and the timers with armour chests.
            EXPECT_EQ(cards[i].chest, c.expected[i] == Rarity::Common ? "item-chest-small"
                                      : c.expected[i] == Rarity::Rare ? "item-chest-medium"
                                                                      : "item-chest-large")
                << i;
        }
    }
    // The message after the check is evaluated only when it fails, and then the list has a first
    // entry to read.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DailyQuestScreenTest, TimersShowTheHoursAndMinutesLeftWithoutTheDays) {
    OpenSecondLocation();
    // That is 26 hours and 5 minutes in total. The whole day is dropped and not added to the
    // hours, so the text is 02:05 and not 26:05.
    Timer(Rarity::Common, 1 * DAY + 2 * HOUR + 5 * MINUTE);
    Timer(Rarity::Rare, 40 * MINUTE);
    // The span is -40 minutes and 30 seconds. Its seconds are cut off and its sign left out, which
    // gives 00:40; rounding down to the next whole minute would give 41.
    Timer(Rarity::Epic, -40 * MINUTE - 30 * Utils::DateTime::TICKS_PER_SECOND);
    Open();
    EXPECT_EQ(TimerText(Rarity::Common), "02:05");
    EXPECT_EQ(TimerText(Rarity::Rare), "00:40");
    EXPECT_EQ(TimerText(Rarity::Epic), "00:40") << "no sign is shown";
    // The two earliest timers are the locked slots: the run-out Epic one, then the Rare one.
    const auto cards = Cards();
    // Both slots read 00:40 for different reasons, one 40 minutes past and one 40 minutes ahead.
    // The Common timer, the latest of the three, gets no slot.
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].timer, "00:40");
    EXPECT_EQ(cards[1].timer, "00:40");
    // One second before midnight must still read 23:59: seconds are cut off, never rounded up into
    // the next minute.
    EXPECT_EQ(UI::FormatHoursMinutes(23 * HOUR + 59 * MINUTE + 59 * Utils::DateTime::TICKS_PER_SECOND),
              "23:59");
    EXPECT_EQ(UI::FormatHoursMinutes(0), "00:00");
    // The most negative span keeps its parts' digits: no sign, no overflow.
    const std::string extreme = UI::FormatHoursMinutes(INT64_MIN);
    // The digits are left open and just the shape is tested. INT64_MIN has no positive counterpart
    // in 64 bits, so dropping the sign from the whole span would overflow; it has to be dropped
    // from the smaller parts. The length is asserted first because the next line indexes into the
    // text.
    ASSERT_EQ(extreme.size(), 5u);
    EXPECT_EQ(extreme[2], ':');
    EXPECT_EQ(extreme.find('-'), std::string::npos);
}

TEST_F(DailyQuestScreenTest, ARarityWithoutATimerViewStopsTheRowThereAndTheViewsBeforeItAreSet) {
    // Taken by reference, so removing the Rare entry changes the screen itself. The row is filled
    // in the order Common, Rare, Epic, which puts the gap in the middle with one view on either
    // side.
    auto& views = Screen()->timersUIs;
    views.erase(
        std::remove_if(views.begin(), views.end(), [](const auto& t) { return t.rarity == Rarity::Rare; }),
        views.end());
    Timer(Rarity::Common, 2 * HOUR + 5 * MINUTE);
    Timer(Rarity::Rare, 3 * HOUR);
    Timer(Rarity::Epic, 4 * HOUR);
    Open();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(TimerText(Rarity::Common), "02:05");
    EXPECT_EQ(TimerText(Rarity::Epic), "") << "the row stopped at the rarity without a view";
    EXPECT_TRUE(Logged("no timer view for rarity Rare"));
    // The second location is not opened in this test, so with no quest there is room for a single
    // locked slot despite three timers.
    EXPECT_EQ(Cards().size(), 1u) << "the list is still shown";
}

TEST_F(DailyQuestScreenTest, TheShownScreenIsRebuiltEveryFourSecondsOfGameTimeUntilItIsHidden) {
    OpenSecondLocation();
    Timer(Rarity::Common, 10 * MINUTE);
    Timer(Rarity::Rare, 20 * MINUTE);
    Open();
    ASSERT_EQ(Cards().size(), 2u);
    EXPECT_EQ(Cards()[0].timer, "00:10");

    // The clock moves and a quest arrives: the screen shows neither until its next rebuild.
    clock->Advance(5min);
    Quest(Rarity::Rare, 0);
    // Just short of the four seconds, so the old text and the old cards must still stand.
    game->StepSeconds(3.8f);
    EXPECT_EQ(Cards()[0].timer, "00:10");
    EXPECT_EQ(Cards().size(), 2u);
    // Brings the total to 4.1 seconds and past the rebuild. The new Rare quest takes one of the
    // two places, and the other goes to the Common timer, 10 - 5 = 5 minutes. The rarity row shows
    // 20 - 5 = 15 minutes for Rare.
    game->StepSeconds(0.3f);
    auto cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_TRUE(cards[0].ready);
    EXPECT_EQ(cards[1].timer, "00:05");
    EXPECT_EQ(TimerText(Rarity::Rare), "00:15");

    // Each rebuild's chest cards come from clones, which the deferred removal takes away.
    game->StepSeconds(0.5f);
    std::size_t clones = 0;
    // A container without SelfComponent is counted as a clone; those that carry it belong to the
    // player and are expected to stay.
    for (const auto& node : Ecs::NodesOf<LootContainerSystem::ContainerNode>())
        clones += !node->GetEntity().Has<SelfComponent>();
    EXPECT_EQ(clones, 0u);

    // Hidden, it is not rebuilt any more.
    Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::MAIN_MENU));
    EXPECT_FALSE(Shown());
    // Checks the routine itself as well as the display: it must be gone as soon as the screen is
    // hidden, without waiting for its next turn.
    EXPECT_FALSE(Ecs::GetSystem<UI::DailyQuestUISystem>().UpdatingRoutine());
    Quest(Rarity::Common, 1);
    // More than two rebuild periods, so a routine that had survived the hiding would have run by
    // the end.
    game->StepSeconds(9.0f);
    // Cards looks at each child's own flag and not at its parents, so the list can still be read
    // while the screen is hidden.
    EXPECT_EQ(Cards().size(), 2u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DailyQuestScreenTest, StartingAReadyQuestSelectsItsLocationAndGoesToTheMainMenuALockedSlotCannot) {
    OpenSecondLocation();
    Quest(Rarity::Rare, 1);
    Timer(Rarity::Epic, HOUR);
    Open();
    auto* list = Screen()->dailyQuestSelector.Get()->GetSceneObject();
    // Keeps the views themselves, since the cards are plain copies and have no button to click.
    // Active children come in list order: the ready quest first, the locked slot second.
    std::vector<DailyQuestUI*> views;
    for (auto* child : list->Children())
        if (child->ActiveSelf()) views.push_back(child->GetBehaviour<DailyQuestUI>());
    ASSERT_EQ(views.size(), 2u);

    // Opening the screen was recorded too; clearing leaves just what the clicks cause.
    game->Record().Screens.clear();
    // The locked slot is clicked first, while the screen is still open. The click on the ready
    // quest closes it, and after that a missing reaction would prove nothing.
    views[1]->startButton.Get()->Click();
    EXPECT_TRUE(game->Record().Screens.empty()) << "a locked slot starts nothing";
    EXPECT_TRUE(Shown());

    views[0]->startButton.Get()->Click();
    // The quest was made for location 1, so the campaign selection must carry that number before
    // the player plays from the main menu.
    EXPECT_EQ(CampaignSystem::GetOrCreateSelectedLocationCampaign().LocationNumber, 1);
    ASSERT_EQ(game->Record().Screens.size(), 1u);
    EXPECT_EQ(game->Record().Screens[0], ScreenTypes::MAIN_MENU);
    EXPECT_FALSE(Shown());
    // The screen's entity loses its active mark and the main menu's gains it; hiding the content
    // alone would leave two screens active.
    EXPECT_FALSE(ScreenEntity()->Has<ActiveComponent>());
    EXPECT_TRUE(game->Main().mainMenuScreen->Has<ActiveComponent>());
}

TEST_F(DailyQuestScreenTest, BadQuestsAreLoggedAndTheScreenStillShowsThem) {
    // A location the hero does not have, and a reward whose picture is not a chest's.
    OpenSecondLocation();
    // The quest is created without complaint; the problem is reported when the screen tries to
    // draw it.
    Quest(Rarity::Common, 5);
    DailyQuestSystem::CreateDailyQuest(Rarity::Rare, EquipmentSlotType::WEAPON, 0, "items/location-key");
    Open();
    ASSERT_TRUE(Shown());
    auto cards = Cards();
    // Two quests fill the two open locations, so there is no locked slot and both cards are the
    // faulty quests.
    ASSERT_EQ(cards.size(), 2u);
    // A missing location costs the card its background and nothing else: it stays ready and its
    // button can be pressed.
    EXPECT_TRUE(cards[0].ready && cards[0].startable);
    EXPECT_EQ(cards[0].background, "");
    EXPECT_EQ(cards[0].chest, "item-chest-small");
    EXPECT_TRUE(Logged("location 5 is not one of the 2 locations"));
    EXPECT_EQ(cards[1].background, "location-forest");
    EXPECT_EQ(cards[1].chest, "chest-unknown");
    EXPECT_TRUE(Logged("no chest picture \"item-location-key\""));

    // A timer of a chest slot type that no chest is configured for still stands as a locked slot.
    for (const auto& node : Ecs::NodesOf<DailyQuestSystem::DailyQuestNode>())
        Ecs::RemoveEntity(node->EntityPtr());
    Timer(Rarity::Epic, HOUR, EquipmentSlotType::SKILL);
    // Opens the screen again to rebuild the list from the changed state. Errors logged earlier are
    // still in the list, but the text looked for below differs from theirs, so they cannot satisfy
    // the check.
    Open();
    cards = Cards();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_FALSE(cards[0].ready);
    // The time comes from the timer and the picture from the chest, so a chest that cannot be
    // found does not spoil the countdown.
    EXPECT_EQ(cards[0].timer, "01:00");
    EXPECT_EQ(cards[0].chest, "chest-unknown");
    EXPECT_TRUE(Logged("no SKILL chest configured"));
}

} // namespace
} // namespace DailyQuestScreenTest
