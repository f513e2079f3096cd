/*
 * Drives the battle win screen from its opening to the screen it leads to, with the game's
 * registry running and the clock, time zone and animations under the tests' control. A test first
 * creates the entities the screen reads: a run, its morale, the daily state and pending rewards.
 * It then opens the screen, announces the rewards and presses a button, in that order, as the next
 * button stays locked until the rewards arrive. Results are read from the controller's views, from
 * the markers left on the entities and from the screen changes that a recording system writes into
 * the fixture's list.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "battle/end_battle_system.h"
#include "ecs/ecs.h"
#include "items/daily_quest_components.h"
#include "items/reward_events.h"
#include "items/reward_markers.h"
#include "meta/campaign_components.h"
#include "meta/campaign_scaling_config.h"
#include "meta/campaign_screen_events.h"
#include "meta/level_components.h"
#include "meta/morale_components.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "platform/time_zone.h"
#include "presentation/description_components.h"
#include "presentation/screen_events.h"
#include "items/economy_components.h"
#include "platform/scene_manager.h"
#include "registry/nodes/ui_battle.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "ui/screens/battle_win_screen_builder.h"
#include "ui/screens/battle_win_ui_controller.h"
#include "ui/screens/screen_components.h"

namespace BattleWinScreenTest {

using namespace std::chrono_literals;
using Brevane::ScreenTypes;
using Brevane::UI::BattleWinUIController;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// The screen changes that reach the stub, before the navigation handles them.
class ScreenRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "BattleWinScreenRecorder";
    // Static because the registry creates the system, so the test has no instance to hand its list
    // to. It points into the running fixture and is null outside a test, when events are ignored.
    static inline std::vector<ScreenTypes>* screens = nullptr;
    void Changed(Brevane::ChangeScreenEvent& e, OstrumEcs::EntityStubNode&) {
        if (screens) screens->push_back(e.ScreenType);
    }
    static void Bind(OstrumEcs::Binder<ScreenRecorder>& b) {
        b.On<Brevane::ChangeScreenEvent, OstrumEcs::EntityStubNode, &ScreenRecorder::Changed>(-1000);
    }
};

// 1 January 2000, midnight, on a clock whose zone is UTC: local time is the clock's time.
const std::chrono::system_clock::time_point Y2000 = std::chrono::sys_days{std::chrono::year{2000} / 1 / 1};
// The LL makes the product 64 bits wide. With 10,000,000 ticks in a second an hour is
// 36,000,000,000 ticks, too many for 32 bits. The constant below uses the same unit: 730,119 days
// of 86,400 seconds each, times 10,000,000.
constexpr int64_t TICKS_PER_HOUR = 3600LL * Utils::DateTime::TICKS_PER_SECOND;
// 1 January 2000 in ticks since year 1.
constexpr int64_t Y2000_TICKS = 630'822'816'000'000'000;

// The game's registry, the win screen as "Main" builds it beside plain screens it leads to, and a
// run of five levels with its morale.
class BattleWinScreenTest : public ::testing::Test {
protected:
    // A power of two, so the frame time is exact in a float and steps add up without rounding.
    static constexpr float FRAME = 1.0f / 64.0f;

    // Also called by the tests themselves, after a reset of the game state, to start each case of
    // a table on a fresh screen. It must therefore set everything it needs and rely on nothing
    // from an earlier call.
    void SetUp() override {
        TestSupport::ResetGameState();
        Platform::Art::ArtLibrary::Reset();
        Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
        // Clips finish at once, so a few frames are enough for the screen to hide or for the
        // morale panel to slide in.
        Platform::Animator::SetInstantMode(true);
        clock = std::make_shared<Platform::ManualWallClock>(Y2000);
        Platform::WallClock::Set(clock);
        // With an offset of 0 the hours set on the clock are the local hours, whatever zone the
        // machine is in.
        Platform::TimeZone::Set(std::make_shared<Platform::FixedTimeZone>(0h));
        TestSupport::StartGameRegistry<ScreenRecorder>();
        ScreenRecorder::screens = &screens;
        auto scaling = std::make_shared<Brevane::CampaignScalingConfig>();
        // These two numbers decide where the next button leads: perks are offered up to level 2,
        // and level 1 counts as the pseudo last boss.
        scaling->LevelUpUntilLevel = 2;
        scaling->PseudoLastBossLevel = 1;
        Brevane::CampaignScalingConfig::SetSingleton(scaling);
        {
            Platform::ScopedSceneBuild build;
            Platform::SceneObject* root = Platform::SceneObject::Create("Screens");
            win = Brevane::BuildBattleWinScreen(root, {});
            // The targets are bare entities with a screen type and no views, enough for the
            // navigation to find and activate them.
            for (ScreenTypes type : {ScreenTypes::MAIN_MENU, ScreenTypes::PERK_SELECTION, ScreenTypes::BOSS_SELECTION})
                Screen(type);
        }
        Platform::Engine::StepFrames(1, FRAME);
    }
    void TearDown() override {
        // The list belongs to this fixture, so the recorder must let go of it before later events
        // are sent.
        ScreenRecorder::screens = nullptr;
        Brevane::CampaignScalingConfig::SetSingleton(nullptr);
        Platform::Animator::SetInstantMode(false);
        Platform::TimeZone::Reset();
        Platform::WallClock::Reset();
        Platform::Art::ArtLibrary::Reset();
        TestSupport::ResetGameState();
    }

    // The type is the one thing that sets these entities apart; they have no controller.
    static EntityPtr Screen(ScreenTypes type) {
        EntityPtr e = Ecs::CreateEntity(std::string("Screen"));
        e->AddComponent(OstrumEcs::NewComponent<Brevane::ScreenComponent>())->ScreenType = type;
        return e;
    }

    // A run at the level of five, with its morale; without a morale record when morale is none.
    static EntityPtr StartRun(int32_t level, std::optional<int32_t> morale, int32_t maxMorale = 6) {
        EntityPtr run = Ecs::CreateEntity(std::string("Campaign"));
        run->Add<Brevane::LevelComponent>()->Level = level;
        run->Add<Brevane::CampaignSelectedLevelComponent>();
        run->Add<Brevane::CurrentLocationComponent>();
        run->Add<Brevane::CampaignBossLevelsComponent>();
        run->Add<Brevane::CampaignDifficultyComponent>();
        run->Add<Brevane::CampaignModsComponent>();
        // Five levels are numbered 0 to 4, so a run at level 4 is at its last one.
        run->Add<Brevane::CampaignLevelsPoolComponent>()->LevelsPool.resize(5);
        // No component at all is a different case from a morale of 0: without it the run goes on,
        // with 0 it is stopped.
        if (morale) {
            auto m = run->Add<Brevane::CampaignMoraleComponent>();
            m->Morale = *morale;
            m->MaxMorale = maxMorale;
        }
        return run;
    }
    // The battle's morale change, on a battlefield of its own.
    static void BattleDelta(int32_t delta) {
        // Kept on an entity apart from the run, so the screen has to find the change by its
        // component and not on the campaign.
        Ecs::CreateEntity(std::string("Field"))->Add<Brevane::MoraleBattleDeltaComponent>()->MoraleDelta = delta;
    }
    // A pending reward of the given kind (one-off, repeat or daily quest) at a level.
    static EntityPtr Reward(char kind, int32_t level) {
        // Kind 'o' adds the one-off marker and 'q' the daily quest marker; another letter, such as
        // the 'r' used here, adds neither and makes a repeat reward. The level, picture, name and
        // rarity are what a card is filled from.
        EntityPtr e = Ecs::CreateEntity(std::string("Reward"));
        e->Add<Brevane::LevelComponent>()->Level = level;
        e->Add<Brevane::SpriteComponent>()->SpriteId = "item-gold";
        e->Add<Brevane::NameComponent>()->NameKey = "items.gold";
        e->Add<Brevane::RarityComponent>()->Rarity = Brevane::Rarity::Common;
        e->Add<Brevane::RewardComponent>();
        // Marks the reward as not yet shown. The screen takes the marker off when it puts up the
        // card, so a test can tell from it whether the reward was shown.
        e->Add<Brevane::NotShowedRewardComponent>();
        if (kind == 'o') e->Add<Brevane::OneOffRewardComponent>();
        if (kind == 'q') e->Add<Brevane::DailyQuestRewardComponent>();
        return e;
    }
    // Without a time the state entity still exists but holds no last update, which leaves the
    // timer hidden.
    static void DailyState(std::optional<int64_t> lastUpdate) {
        EntityPtr e = Ecs::CreateEntity(std::string("DailyQuestState"));
        e->Add<Brevane::DailyQuestStateComponent>()->DailyRewardLastUpdateTime = lastUpdate;
    }

    // The recorded list is cleared at the end, so that what a test finds in it later are changes
    // made after the opening, not the opening itself.
    void Open() {
        Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(ScreenTypes::CAMPAIGN_WIN));
        Platform::Engine::StepFrames(1, FRAME);
        screens.clear();
    }
    // Stands in for the end of reward creation: the screen fills its lists on this event, so the
    // reward entities must exist before it is sent.
    void RewardsArrive() {
        Ecs::STUB()->SendEvent(Brevane::RewardsCreatedEvent{});
        Platform::Engine::StepFrames(1, FRAME);
    }
    // Two frames, so that the click is handled and the instant clip can end before the test looks
    // at the screen.
    void Press(Platform::Button* button) {
        button->Click();
        Platform::Engine::StepFrames(2, FRAME);
    }
    bool Shown() const { return win.entity->Has<Brevane::ActiveComponent>(); }
    BattleWinUIController& View() const { return *win.controller; }
    // Counts the active children alone, so a hidden one such as a template does not add to the
    // number of cards.
    static int Cards(Brevane::UI::BattleWinRewardContainer* row) {
        int n = 0;
        for (Platform::SceneObject* child : row->container.Get()->Children())
            if (child->ActiveSelf()) ++n;
        return n;
    }
    // Takes the parents into account: an object that is active itself but stands under a hidden
    // one counts as not active.
    static bool Active(const Platform::SceneObject* o) { return o->ActiveInHierarchy(); }
    static bool Active(const Platform::Ref<Platform::SceneObject>& o) { return Active(o.Get()); }
    // Returns the time passed to the timer's text as its first parameter, for example "21:00", not
    // the translated sentence. An empty string means that no text or parameter was set.
    std::string TimerText() const {
        const auto& data = View().dailyTimerText.Get()->TextData();
        if (!data || !data->Parameters || data->Parameters->empty()) return {};
        return std::get<std::string>(data->Parameters->front());
    }
    std::string AnimatorState() const { return View().animator.Get()->Animator()->CurrentState(); }

    // The same object the wall clock was given, so setting it moves the time the game sees.
    std::shared_ptr<Platform::ManualWallClock> clock;
    std::vector<ScreenTypes> screens;
    Brevane::BattleWinObjects win;
};

TEST_F(BattleWinScreenTest, TheListsTheirTitlesAndTheTimerFollowWhatTheBattleGave) {
    struct Case {
        const char* name;
        int oneOff, repeat, quests;
        bool hasUpdateTime;
        bool repeatTitle, questsTitle, timer;
    } cases[] = {
        {"nothing at all", 0, 0, 0, false, false, false, false},
        {"no one-off reward, a daily time", 0, 2, 1, true, true, true, true},
        {"a one-off reward hides the timer", 1, 1, 0, true, true, false, false},
        {"quest rewards alone", 0, 0, 2, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ResetGameState();
        SetUp();
        StartRun(1, 3);
        DailyState(c.hasUpdateTime ? std::optional<int64_t>(Y2000_TICKS) : std::nullopt);
        std::vector<EntityPtr> rewards;
        for (int i = 0; i < c.oneOff; ++i) rewards.push_back(Reward('o', 3));
        for (int i = 0; i < c.repeat; ++i) rewards.push_back(Reward('r', 3));
        for (int i = 0; i < c.quests; ++i) rewards.push_back(Reward('q', 5));
        Open();
        ASSERT_TRUE(Shown());
        // Checked between the opening and the event, when the player sees the loader and cannot go
        // on yet.
        EXPECT_TRUE(Active(View().miniLoader)) << "waiting";
        EXPECT_FALSE(View().nextButton->interactable);
        EXPECT_TRUE(Ecs::FirstNode<Brevane::Nodes::BattleStatisticsUISystem_StatisticsUINode>())
            << "the statistics panel stands on the shown screen";

        RewardsArrive();
        EXPECT_FALSE(Active(View().miniLoader));
        EXPECT_TRUE(View().nextButton->interactable);
        EXPECT_FALSE(Active(View().oneOffRewardTitle)) << "never shown";
        EXPECT_EQ(Active(View().repeatRewardTitle), c.repeatTitle);
        EXPECT_EQ(Active(View().questsRewardTitle), c.questsTitle);
        EXPECT_EQ(Active(View().dailyTimerText.Get()->GetSceneObject()), c.timer);
        EXPECT_EQ(Cards(View().oneOffRewardsContainer.Get()), c.oneOff);
        EXPECT_EQ(Cards(View().repeatRewardsContainer.Get()), c.repeat);
        EXPECT_EQ(Cards(View().questsRewardsContainer.Get()), c.quests);
        for (Platform::SceneObject* card : View().questsRewardsContainer->container.Get()->Children()) {
            if (!card->ActiveSelf()) continue;
            // Quest rewards are created at level 5, so a hidden level here comes from the kind of
            // reward and not from the rule that level 0 is hidden.
            EXPECT_FALSE(card->GetBehaviour<Brevane::UI::RewardUI>()->levelText->GetSceneObject()->ActiveSelf())
                << "a daily-quest card shows no level";
        }
        // Each reward has lost its marker, whichever of the three lists it went to.
        for (const EntityPtr& reward : rewards) EXPECT_FALSE(reward->Has<Brevane::NotShowedRewardComponent>());
    }
}

// The reset is kept in client time (local + 2 h). Counting from the local time showed two hours
// too many, and once the reset was due the sign was dropped and the timer counted up again.
TEST_F(BattleWinScreenTest, TheDailyTimerCountsDownToTheResetInClientTimeAndStopsAtZero) {
    // The last update was at 08:00 client time on 1 January, so the next reset is due at 08:00
    // client time on the 2nd. At 9:00 local it is 11:00 client time, which leaves 21 hours. At
    // 5:55 local on the 2nd it is 07:55, which leaves "00:05". At 6:00 the reset is due, and from
    // then on the text stays at "00:00".
    const int64_t resetAt8 = Y2000_TICKS + 8 * TICKS_PER_HOUR;
    struct Case {
        std::chrono::system_clock::duration local; // since 1 January 2000, 00:00 local
        const char* shown;
    } cases[] = {
        {9h, "21:00"},
        {24h + 5h + 55min, "00:05"},
        {24h + 6h, "00:00"},
        {24h + 7h, "00:00"},
        {3 * 24h, "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        TestSupport::ResetGameState();
        SetUp();
        // Comes after SetUp, which puts a new clock at midnight, and before the opening, so the
        // screen never sees the earlier time.
        clock->Set(Y2000 + c.local);
        StartRun(1, 3);
        DailyState(resetAt8);
        Open();
        RewardsArrive();
        EXPECT_EQ(TimerText(), c.shown);
        const auto& data = View().dailyTimerText.Get()->TextData();
        ASSERT_TRUE(data && data->TranslationKey);
        EXPECT_EQ(*data->TranslationKey, "battle.daily-timer");
    }
}

// The run holds the morale after the battle, so the value before it is morale minus delta. The
// main bar shows the smaller of the two and the delta bar the larger. A fall to 4 by -2 gives 4/6
// and 6/6; a rise to 5 by 1 gives 4/6 and 5/6. With no change both bars are equal, and the
// negative look is used. A cap of 0 gives empty bars instead of a division by zero.
TEST_F(BattleWinScreenTest, TheMoraleBarShowsAFallAndARiseInTheirOwnLooks) {
    struct Case {
        const char* name;
        int32_t maxMorale, morale;
        std::optional<int32_t> delta;
        float mainFill, deltaFill;
        const char* deltaSprite;
    } cases[] = {
        {"units died: from 6 down to 4", 6, 4, -2, 4.0f / 6, 1.0f, "battle-win-morale-negative"},
        {"a revival: from 4 up to 5", 6, 5, 1, 4.0f / 6, 5.0f / 6, "battle-win-morale-positive"},
        {"no change", 6, 3, 0, 0.5f, 0.5f, "battle-win-morale-negative"},
        {"no battle delta counts as none", 6, 3, std::nullopt, 0.5f, 0.5f, "battle-win-morale-negative"},
        {"a morale cap of 0 leaves the bar empty", 0, 3, 1, 0.0f, 0.0f, "battle-win-morale-negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ResetGameState();
        SetUp();
        StartRun(1, c.morale, c.maxMorale);
        if (c.delta) BattleDelta(*c.delta);
        Open();
        // Read right after the opening: the bar does not wait for the rewards.
        const Brevane::UI::DeltaBar* bar = View().moraleBar.Get();
        EXPECT_FLOAT_EQ(bar->mainBar->FillAmount(), c.mainFill);
        EXPECT_FLOAT_EQ(bar->deltaBar->FillAmount(), c.deltaFill);
        EXPECT_EQ(bar->deltaBar->SpriteId(), c.deltaSprite);
    }
}

// The rows show which rule comes first. The last level ends the run even at morale 0; before the
// last level, morale 0 keeps the screen. With morale left, the pseudo last boss at level 1 goes
// before the perk that level 1 would also get, and past level 2 the boss choice follows.
TEST_F(BattleWinScreenTest, TheNextButtonGoesOnByTheRunsLevelAndMorale) {
    // Five levels (0 to 4), perks up to level 2, the pseudo last boss at level 1.
    struct Case {
        const char* name;
        int32_t level;
        std::optional<int32_t> morale;
        std::optional<ScreenTypes> next; // none: the screen stays and shows the morale panel
    } cases[] = {
        {"the last perk level offers a perk", 2, 3, ScreenTypes::PERK_SELECTION},
        {"one level above it: the boss choice", 3, 3, ScreenTypes::BOSS_SELECTION},
        {"the pseudo last boss: the boss choice though a perk is due", 1, 3, ScreenTypes::BOSS_SELECTION},
        {"the first level offers a perk", 0, 3, ScreenTypes::PERK_SELECTION},
        {"the last level ends the run", 4, 3, ScreenTypes::MAIN_MENU},
        {"morale 0 at the last level still ends it", 4, 0, ScreenTypes::MAIN_MENU},
        {"morale 0 before it keeps the screen", 2, 0, std::nullopt},
        {"no morale record lets the run go on", 3, std::nullopt, ScreenTypes::BOSS_SELECTION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ResetGameState();
        SetUp();
        const EntityPtr run = StartRun(c.level, c.morale);
        const EntityPtr reward = Reward('r', 1);
        Open();
        RewardsArrive();
        Press(View().nextButton.Get());
        // Nothing was left, so the checks are the opposite of those below: the screen is still
        // active, its content visible and the run alive.
        if (!c.next) {
            EXPECT_TRUE(screens.empty());
            EXPECT_TRUE(Shown());
            EXPECT_TRUE(Active(View().objectToToggle));
            EXPECT_EQ(AnimatorState(), BattleWinUIController::MORALE);
            EXPECT_TRUE(run->IsRegistered());
            continue;
        }
        EXPECT_EQ(screens, std::vector<ScreenTypes>{*c.next});
        EXPECT_FALSE(Shown());
        EXPECT_FALSE(Active(View().objectToToggle)) << "hidden by the clip's end";
        // In this table the menu is reached from the last level alone, so the target screen tells
        // whether the run has ended.
        const bool ended = *c.next == ScreenTypes::MAIN_MENU;
        EXPECT_EQ(run->IsRegistered(), !ended) << "the run ends only after its last level";
        // A reward loses RewardComponent when it is given to the player; in a run that goes on it
        // stays pending.
        EXPECT_EQ(reward->Has<Brevane::RewardComponent>(), !ended) << "an ended run's rewards are the player's";
    }
}

TEST_F(BattleWinScreenTest, SpentMoraleLeavesOnlyTheMenuButtonWhichEndsTheRunAndKeepsItsRewardsPending) {
    const EntityPtr run = StartRun(2, 0);
    const EntityPtr reward = Reward('r', 1);
    Open();
    RewardsArrive();
    Press(View().nextButton.Get());
    // A second press must not slip past the morale check while the panel is already up.
    Press(View().nextButton.Get());
    EXPECT_TRUE(screens.empty()) << "the next button only shows the morale panel again";
    EXPECT_EQ(AnimatorState(), BattleWinUIController::MORALE);
    EXPECT_EQ(win.moralePanel->Rect().anchoredPosition.x, Brevane::BattleWinLayout{}.moralePanelPosition.x)
        << "slid into view";

    Press(View().menuButton.Get());
    EXPECT_EQ(screens, std::vector<ScreenTypes>{ScreenTypes::MAIN_MENU});
    EXPECT_FALSE(run->IsRegistered());
    // Unlike the end of the last level, which gives the rewards, this way out removes the run and
    // leaves them pending.
    EXPECT_TRUE(reward->Has<Brevane::RewardComponent>()) << "the menu button gives nothing";
    EXPECT_FALSE(Active(View().objectToToggle));
    // The animator must be back in its normal state, or the next opening would start with the
    // morale panel in view.
    EXPECT_EQ(AnimatorState(), "Shown") << "ready for the next showing";
}

TEST_F(BattleWinScreenTest, WhileAnotherScreenIsActiveRewardsStayUnshownAndTheCloseEventDoesNothing) {
    const EntityPtr run = StartRun(2, 3);
    const EntityPtr reward = Reward('r', 1);
    // The win screen is never opened here, so both events below reach it while it is inactive.
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(ScreenTypes::BOSS_SELECTION));
    screens.clear();
    RewardsArrive();
    EXPECT_TRUE(reward->Has<Brevane::NotShowedRewardComponent>());
    // On the active screen this event would move the run along, so an unchanged run and an empty
    // list show that it was ignored.
    Ecs::STUB()->SendEvent(Brevane::CloseCampaignBattleStatsEvent{});
    EXPECT_TRUE(screens.empty());
    EXPECT_TRUE(run->IsRegistered());
}

// Neither a run nor a daily state is created; the screen must cope with both missing. The reward
// list does not depend on them, the timer stays hidden, and with no run to continue the next
// button leads to the menu.
TEST_F(BattleWinScreenTest, WithoutARunOrADailyStateTheScreenShowsWhatItCanAndNextOpensTheMenu) {
    const EntityPtr reward = Reward('r', 1);
    Open();
    ASSERT_TRUE(Shown());
    RewardsArrive();
    EXPECT_EQ(Cards(View().repeatRewardsContainer.Get()), 1);
    EXPECT_FALSE(View().dailyTimerText.Get()->GetSceneObject()->ActiveSelf());
    Press(View().nextButton.Get());
    EXPECT_EQ(screens, std::vector<ScreenTypes>{ScreenTypes::MAIN_MENU});
    EXPECT_FALSE(reward->Has<Brevane::RewardComponent>()) << "given, not left pending with no run to hold them";
}

} // namespace BattleWinScreenTest
