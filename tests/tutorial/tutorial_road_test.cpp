// The tutorial road as a new player walks it, headless from a fresh settings store with the guest
// sign-in: the main menu's campaign button plays the novice Priest's next tutorial battle, a win
// stores the raised index and lists the reward, the next button plays the next battle, a loss
// offers the same battle again, and after the fourth win the menu moves on to location 0.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "interfaces/api/game_apis.h"
#include "app/ecs_initializer.h"
#include "interfaces/injection.h"
#include "battle/battlefield_components.h"
#include "battle/end_battle_system.h"
#include "ecs/ecs.h"
#include "ecs/system.h"
#include "items/reward_events.h"
#include "items/reward_markers.h"
#include "meta/campaign_components.h"
#include "meta/campaign_system.h"
#include "meta/level_components.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "registry/nodes/battle.h"
#include "tests/support/battle_harness.h"
#include "tutorial/widgets/game_hint.h"
#include "tutorial/scripted_battle/priest_first_tutorial_input_restriction_system.h"
#include "tutorial/scripted_battle/priest_tutorial_battles.h"
#include "tutorial/scripted_battle/tutorial_battle_controllers.h"
#include "tutorial/tutorial_battle_lose_ui_controller.h"
#include "tutorial/tutorial_battle_win_ui_controller.h"
#include "meta/tutorial_events.h"
#include "meta/tutorial_progress_components.h"
#include "tutorial/widgets/finger_helper.h"
#include "ui/battle/input/circle_input_controller.h"
#include "ui/battle/input/circle_input_ui_controller.h"
#include "ui/screens/main_menu_controller.h"
#include "ui/screens/main_menu_view.h"
#include "ui/screens/screen_components.h"

namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;

constexpr const char* NOVICE = "heroes/novice/hero";

// What the tutorial's events carried, seen after the game's own handlers.
struct RoadRecord {
    std::vector<int32_t> loads; // Level of every LoadTutorialBattleEvent
    int continues = 0;
    std::vector<int32_t> progressSets;
};

class RoadWatcher : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "TutorialRoadWatcher";
    static inline RoadRecord* record = nullptr;

    void Loaded(Brevane::LoadTutorialBattleEvent& e, OstrumEcs::EntityStubNode&) {
        if (record) record->loads.push_back(e.Level);
    }
    void Continued(Brevane::ContinueTutorialEvent&, OstrumEcs::EntityStubNode&) {
        if (record) ++record->continues;
    }
    void Set(Brevane::SetTutorialProgressEvent& e, OstrumEcs::EntityStubNode&) {
        if (record) record->progressSets.push_back(e.Progress);
    }
    static void Bind(OstrumEcs::Binder<RoadWatcher>& b) {
        b.On<&RoadWatcher::Loaded>(1000);
        b.On<&RoadWatcher::Continued>(1000);
        b.On<&RoadWatcher::Set>(1000);
    }
};

class TutorialReports final : public Brevane::Analytics::IGameAnalytics {
public:
    void StartSession() override {}
    void EndSession() override {}
    void SetTutorialProgress(int32_t stage) override { steps.push_back(stage); }
    void SetTutorialFinished() override { ++finished; }
    void SetTutorialSkipped() override { ++skipped; }
    void SetTutorialStarted() override { ++started; }
    void LoseInTutorial(int32_t stage) override { losses.push_back(stage); }
    void SelectPerk(const std::string&, const std::vector<std::string>&) override {}
    void LoseCampaignBattle(const std::string&, int32_t, int32_t) override {}
    void SaveLoadingTrouble(const std::string&) override {}
    void BossSelectedEvent(const std::string&) override {}
    void BuyLocation(int32_t) override {}
    void BuyHero(const std::string&) override {}
    void CloudLoadError() override {}
    std::vector<int32_t> steps;
    std::vector<int32_t> losses;
    int finished = 0;
    int skipped = 0;
    int started = 0;
};

class TutorialRoad : public ::testing::Test {
public:
    // Starts the game with these settings already stored, as an earlier session left them.
    void Start(const std::function<void()>& stored = {}) {
        RoadWatcher::record = &road;
        battle = std::make_unique<BattleHarness>(41, [stored] {
            Brevane::Logic::EcsInitializer::AddWatcher<RoadWatcher>();
            if (stored) stored();
        });
        ASSERT_TRUE(battle->IsMainOpen());
        battle->StepSeconds(1.0f);
        reports = std::make_shared<TutorialReports>();
        Brevane::Injection::GAME_ANALYTICS = reports;
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        Platform::Log::Reset();
        RoadWatcher::record = nullptr;
        battle.reset();
    }

    bool StepUntil(const std::function<bool()>& done, float seconds = 20.0f) {
        for (int f = 0; f < static_cast<int>(seconds / BattleHarness::FRAME) && !done(); ++f) battle->Step();
        return done();
    }
    static bool Active(const EntityPtr& screen) { return screen && screen->Has<Brevane::ActiveComponent>(); }
    bool WinShown() const { return Active(battle->Main().tutorialWin.entity); }
    bool LoseShown() const { return Active(battle->Main().tutorialLose.entity); }
    bool MenuShown() const { return Active(battle->Main().mainMenuScreen); }
    Brevane::MainMenuView& Menu() const { return *battle->Main().mainMenu.view; }
    Brevane::UI::TutorialBattleWinUIController& Win() const { return *battle->Main().tutorialWin.controller; }
    Brevane::UI::TutorialBattleLoseUIController& Lose() const { return *battle->Main().tutorialLose.controller; }
    int32_t Progress() const { return battle->Hero()->Get<Brevane::HeroTutorialProgressComponent>()->Progress; }
    void SetProgress(int32_t p) const { battle->Hero()->Get<Brevane::HeroTutorialProgressComponent>()->Progress = p; }
    // The novice's entry of the stored "TutorialProgress" map, none when it has none.
    static std::optional<int32_t> Stored(const std::string& hero = NOVICE) {
        const std::string text = Platform::SettingsStore::GetString("TutorialProgress");
        if (text.empty()) return std::nullopt;
        const YAML::Node map = YAML::Load(text);
        if (!map[hero]) return std::nullopt;
        return map[hero].as<int32_t>();
    }
    // The battle loads the last LoadTutorialBattleEvent asked for, counted down.
    void Fight() {
        ++fights;
        ASSERT_TRUE(StepUntil([&] { return battle->Record().CountedDown >= fights; })) << "no tutorial battle began";
    }
    void EndAndWaitForScreen(bool win) {
        Fight();
        Brevane::EndBattleSystem::EndBattle(win);
        ASSERT_TRUE(StepUntil([&] { return win ? WinShown() : LoseShown(); })) << "no end screen";
    }
    std::size_t RewardCards() const {
        return Win().repeatRewardsContainer.Get()->GetItems().size();
    }
    void WaitForReward() {
        ASSERT_TRUE(StepUntil([&] { return Win().nextButton.Get()->interactable; })) << "no reward came";
    }
    static int32_t FieldLevel() {
        const auto node = Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_TutorialBattleFieldReadyToBattleNode>();
        return node ? node->Get<Brevane::LevelComponent>().Level : -100;
    }

    std::unique_ptr<BattleHarness> battle;
    RoadRecord road;
    int fights = 0;
    std::shared_ptr<TutorialReports> reports;
    std::vector<std::string> errors;
};

TEST_F(TutorialRoad, FourWinsThroughTheCampaignAndNextButtonsLeadToLocationZero) {
    Start();
    ASSERT_TRUE(MenuShown());
    EXPECT_EQ(Progress(), 0);
    // The menu in its tutorial form.
    EXPECT_TRUE(Menu().campaignButton.Get()->GetSceneObject()->ActiveInHierarchy());
    EXPECT_FALSE(Menu().leftArrowButton.Get()->GetSceneObject()->ActiveInHierarchy());
    EXPECT_FALSE(Menu().rightArrowButton.Get()->GetSceneObject()->ActiveInHierarchy());
    EXPECT_FALSE(Menu().difficultyButton.Get()->GetSceneObject()->ActiveInHierarchy());
    const auto* picture = Menu().LocationObject()->GetBehaviour<Platform::Image>();
    EXPECT_EQ(picture->SpriteId(), "main-menu-location-temple");

    Menu().campaignButton.Get()->Click();
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("battle " + std::to_string(i));
        ASSERT_EQ(road.loads.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(road.loads.back(), i);
        EndAndWaitForScreen(true);
        EXPECT_EQ(Progress(), i + 1);
        EXPECT_EQ(Stored(), i + 1);
        WaitForReward();
        EXPECT_EQ(RewardCards(), 2u) << "the battle's gold and crystals";
        // A later roll's answer lists nothing that was listed already.
        Ecs::STUB()->SendEvent(Brevane::RewardsCreatedEvent{});
        EXPECT_EQ(RewardCards(), 2u);
        if (i == 3) EXPECT_TRUE(battle->Hero()->Has<Brevane::NewLocationUnlockedComponent>()) << "the marker";
        Win().nextButton.Get()->Click();
    }
    EXPECT_EQ(road.continues, 4);
    EXPECT_EQ(reports->steps, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(reports->finished, 1);
    EXPECT_EQ(reports->started, 1) << "battle 0 alone reports the start";
    ASSERT_FALSE(battle->Record().Screens.empty());
    EXPECT_EQ(battle->Record().Screens.back(), Brevane::ScreenTypes::MAIN_MENU) << static_cast<int>(battle->Record().Screens.back());
    ASSERT_TRUE(StepUntil([&] {
        const auto& selected = Brevane::CampaignSystem::GetOrCreateSelectedLocationCampaign();
        return MenuShown() && !selected.IsTutorial && selected.LocationNumber == 0;
    }, 5.0f));
    EXPECT_FALSE(battle->Hero()->Has<Brevane::NewLocationUnlockedComponent>());
    EXPECT_EQ(road.loads.size(), 4u) << "no fifth battle";
}

TEST_F(TutorialRoad, ALossOffersTheSameBattleAgainAndStoresNothing) {
    Start([] { Platform::SettingsStore::SetString("TutorialProgress", "{heroes/novice/hero: 2, heroes/gone/hero: 5}"); });
    EXPECT_EQ(Progress(), 2);
    Menu().campaignButton.Get()->Click();
    ASSERT_EQ(road.loads, (std::vector<int32_t>{2}));
    EndAndWaitForScreen(false);
    EXPECT_EQ(reports->losses, (std::vector<int32_t>{2}));
    EXPECT_EQ(Progress(), 2);
    EXPECT_EQ(Stored("heroes/gone/hero"), 5) << "the stored map is not written on a loss";

    // The help button opens the hint panel; its own button closes it and nothing else changes.
    Lose().helpButton.Get()->Click();
    EXPECT_TRUE(Lose().gameHint.Get()->ActiveInHierarchy());
    // It is the lessons' hint panel, with the finger it plays and the page it scrolls back as it opens.
    const auto* panel = Lose().gameHint.Get()->GetBehaviour<Brevane::UI::GameHint>();
    ASSERT_TRUE(panel && panel->fingerAnimator && panel->scrollReseter) << "a plain text panel, not the hint panel";
    Lose().gameHint.Get()->FindChild("Close")->GetBehaviour<Platform::Button>()->Click();
    EXPECT_FALSE(Lose().gameHint.Get()->ActiveInHierarchy());
    EXPECT_TRUE(LoseShown());
    EXPECT_EQ(road.continues, 0);

    Lose().tryAgainButton.Get()->Click();
    EXPECT_EQ(road.loads, (std::vector<int32_t>{2, 2}));
    Fight();
    EXPECT_EQ(FieldLevel(), 2);
    EXPECT_EQ(Progress(), 2);
}

TEST_F(TutorialRoad, BattleZeroWonOutOfOrderRaisesTheProgressWhateverItWas) {
    Start([] { Platform::SettingsStore::SetString("TutorialProgress", "{heroes/novice/hero: 2}"); });
    EXPECT_FALSE(Menu().tutorialButton1.Get()->GetSceneObject()->ActiveInHierarchy()) << "no lesson out of order";
    battle->Main().mainMenu.controller->StartSpecificTutorial(0);
    ASSERT_EQ(road.loads, (std::vector<int32_t>{0}));
    EndAndWaitForScreen(true);
    EXPECT_EQ(Progress(), 3);
    EXPECT_EQ(Stored(), 3);
}

// A damaged entry below 0 once read as battle -1: the campaign button loaded nothing, and the
// end screens' way on did the same.
TEST_F(TutorialRoad, AProgressBelowZeroPlaysBattleZeroAndItsWinStoresOne) {
    // The guest's summary damaged alike, or its step would set the progress at start-up.
    Start([] {
        Platform::SettingsStore::SetString("TutorialProgress", "{heroes/novice/hero: -1}");
        Platform::SettingsStore::SetString("CloudData", "TutStep: -1");
    });
    EXPECT_EQ(Progress(), -1);
    Menu().campaignButton.Get()->Click();
    ASSERT_EQ(road.loads, (std::vector<int32_t>{0}));
    EXPECT_FALSE(errors.empty()) << "the damaged progress is logged";
    EndAndWaitForScreen(false);

    // The same on the way on from an end screen.
    SetProgress(-3);
    errors.clear();
    Lose().tryAgainButton.Get()->Click();
    ASSERT_EQ(road.loads, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(errors.size(), 1u);
    EndAndWaitForScreen(true);
    EXPECT_EQ(Progress(), 1);
    EXPECT_EQ(Stored(), 1);
}

TEST_F(TutorialRoad, SettingTheProgressToTenSkipsTheTutorialAndStoresIt) {
    Start();
    Ecs::STUB()->SendEvent(Brevane::SetTutorialProgressEvent(10));
    EXPECT_EQ(Progress(), 10);
    EXPECT_EQ(reports->skipped, 1);
    EXPECT_EQ(Stored(), 10);
    const YAML::Node cloud = YAML::Load(Platform::SettingsStore::GetString("CloudData"));
    EXPECT_EQ(cloud["TutStep"].as<int32_t>(), 10);
    // Passed: the campaign button starts a campaign, not a tutorial battle.
    Menu().campaignButton.Get()->Click();
    EXPECT_TRUE(road.loads.empty());
}

// A restart: the stored index comes back, and a cloud summary whose step equals it still sets it.
TEST_F(TutorialRoad, ARestartResumesAtTheStoredIndex) {
    Start([] {
        Platform::SettingsStore::SetString("TutorialProgress", "{heroes/novice/hero: 2}");
        Platform::SettingsStore::SetString("SelectedHero", "heroes/novice/hero");
        Platform::SettingsStore::SetString("CloudData", "TutStep: 2");
    });
    EXPECT_EQ(road.progressSets, (std::vector<int32_t>{2}));
    EXPECT_EQ(Progress(), 2);
    Menu().campaignButton.Get()->Click();
    EXPECT_EQ(road.loads, (std::vector<int32_t>{2}));
    Fight();
    EXPECT_EQ(FieldLevel(), 2);
}

// The way on from an end screen without what it needs is logged and loads nothing.
TEST_F(TutorialRoad, AWayOnWithoutAHeroOrABattleRecordLoadsNothing) {
    Start();
    struct Case {
        const char* name;
        std::function<void(TutorialRoad&)> spoil;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"an entry naming no battle record",
         [](TutorialRoad& t) {
             t.battle->Hero()->Get<Brevane::HeroTutorialComponent>()->TutorialBattleConfigPaths[0].BattleConfig =
                 "tutorial/none/battle";
         },
         "cannot read the battle \"tutorial/none/battle\""},
        {"no selected hero",
         [](TutorialRoad& t) { t.battle->Hero()->Remove<Brevane::SelectedComponent>(); },
         "no selected hero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil(*this);
        errors.clear();
        Ecs::STUB()->SendEvent(Brevane::ContinueTutorialEvent{});
        EXPECT_TRUE(road.loads.empty());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
    }
}

} // namespace

namespace {

// A second click while an end screen folds away once loaded the battle again, gave the rewards
// again and sent the way on twice.
TEST_F(TutorialRoad, EachEndScreenButtonActsOncePerShowing) {
    Start();
    struct Case {
        const char* name;
        bool win;
        std::function<Platform::Button*(TutorialRoad&)> button;
    };
    const std::vector<Case> cases = {
        {"the win screen's next", true, [](TutorialRoad& t) { return t.Win().nextButton.Get(); }},
        {"the loss screen's try again", false, [](TutorialRoad& t) { return t.Lose().tryAgainButton.Get(); }},
    };
    Menu().campaignButton.Get()->Click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndAndWaitForScreen(c.win);
        if (c.win) WaitForReward();
        const int unloads = battle->Record().Unloads;
        const int continues = road.continues;
        const std::size_t loads = road.loads.size();
        c.button(*this)->Click();
        battle->Step();
        c.button(*this)->Click();
        EXPECT_EQ(battle->Record().Unloads, unloads + 1);
        EXPECT_EQ(road.continues, continues + 1);
        EXPECT_EQ(road.loads.size(), loads + 1);
    }
    // The gold of the one win was given once.
    EXPECT_EQ(road.loads, (std::vector<int32_t>{0, 1, 1}));
}

// The win screen's reward part: rewards made while it is not active stay unlisted, and a roll that
// gives nothing still lets the player go on, the one-off part hidden.
TEST_F(TutorialRoad, TheWinScreenListsOnlyWhileActiveAndGoesOnWithNoReward) {
    Start();
    Menu().campaignButton.Get()->Click();
    Fight();
    const EntityPtr early = Ecs::CreateEntity(std::string("EarlyReward"));
    early->Add<Brevane::NotShowedRewardComponent>();
    Ecs::STUB()->SendEvent(Brevane::RewardsCreatedEvent{});
    EXPECT_TRUE(early->Has<Brevane::NotShowedRewardComponent>()) << "no active win screen lists it";
    Ecs::RemoveEntity(early);

    struct Case {
        const char* name;
        std::vector<Brevane::RewardUIData> repeat;
        std::size_t cards;
    };
    const std::vector<Case> cases = {{"nothing rolled", {}, 0u}, {"one card", {Brevane::RewardUIData{}}, 1u}};
    Brevane::EndBattleSystem::EndBattle(true);
    ASSERT_TRUE(StepUntil([&] { return WinShown(); }));
    WaitForReward();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Win().Show();
        Win().repeatRewardsContainer.Get()->Clear();
        EXPECT_FALSE(Win().nextButton.Get()->interactable);
        Win().ShowReward({}, c.repeat);
        EXPECT_TRUE(Win().nextButton.Get()->interactable);
        EXPECT_FALSE(Win().oneOffRewardTitle.Get()->ActiveSelf());
        EXPECT_FALSE(Win().oneOffRewardsContainer.Get()->GetSceneObject()->ActiveSelf());
        EXPECT_EQ(RewardCards(), c.cards);
        EXPECT_FALSE(Win().miniLoader.Get()->ActiveSelf());
    }
}

} // namespace

namespace {

using FirstController = Brevane::Tutorial::PriestFirstTutorialController;
using FirstControllerNode = Brevane::Tutorial::PriestFirstTutorial::ControllerNode;

// What the player and the store see of a tutorial battle at one moment of its end.
struct EndView {
    std::string at;
    bool finger = false;       // the script's finger shows
    bool circleLocked = false; // the skill circle ignores input
    bool objectOn = false;     // the battle's tutorial object is switched on
    int32_t progress = -100;
    std::size_t closedSegments = 0;
    std::size_t reportedSteps = 0;
    std::optional<int32_t> stored;
    bool controllerNode = false;
    bool scriptOn = false; // the battle's restriction system is switched on
};

// Looks at the end from between the game's own handlers: each of its handlers runs after the
// game's handlers of the same priority, and the witness on the tutorial object looks while the
// object is being switched off.
class EndOrderWatcher : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "TutorialEndOrderWatcher";
    static inline std::function<void(const char*)> look;

    void BeforeAll(Brevane::EndBattleEvent&, Brevane::Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode&) { Look("-2"); }
    void AfterFinger(Brevane::EndBattleEvent&, Brevane::Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode&) { Look("-1"); }
    void AfterScreens(Brevane::EndBattleEvent&, Brevane::Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode&) { Look("0"); }
    void AfterReports(Brevane::EndBattleEvent&, Brevane::Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode&) { Look("10"); }
    void AfterSaving(Brevane::EndBattleEvent&, Brevane::Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode&) { Look("100"); }
    static void Look(const char* at) {
        if (look) look(at);
    }
    static void Bind(OstrumEcs::Binder<EndOrderWatcher>& b) {
        b.On<&EndOrderWatcher::BeforeAll>(-2);
        b.On<&EndOrderWatcher::AfterFinger>(-1);
        b.On<&EndOrderWatcher::AfterScreens>(0);
        b.On<&EndOrderWatcher::AfterReports>(10);
        b.On<&EndOrderWatcher::AfterSaving>(100);
    }
};

class SwitchOffWitness : public Platform::BehaviourOf<SwitchOffWitness> {
public:
    void OnDisable() override { EndOrderWatcher::Look("switched off"); }
};

// The first battle's win, from the finger's hiding to the stored progress, in the order the
// registry gives its handlers; the controller's entity goes through the deferred removal, so the
// script stays on for the whole end and goes only on a later frame.
TEST_F(TutorialRoad, ATutorialWinHidesTheFingerSwitchesOffRaisesOpensReportsAndStoresInThatOrder) {
    std::vector<EndView> views;
    Start([] { Brevane::Logic::EcsInitializer::AddWatcher<EndOrderWatcher>(); });
    FirstController& controller = *battle->Main().tutorialControllers.first;
    const auto look = [&](const char* at) {
        EndView v;
        v.at = at;
        v.finger = controller.FingerHelper && controller.FingerHelper->IsActive();
        v.circleLocked = controller.CircleInputUIController && controller.CircleInputUIController->IsInputControlLocked;
        v.objectOn = controller.Owner().ActiveSelf();
        v.progress = Progress();
        v.closedSegments = controller.InputController ? controller.InputController->RestrictedMoves().size() : 99;
        v.reportedSteps = reports->steps.size();
        v.stored = Stored();
        v.controllerNode = Ecs::FirstNode<FirstControllerNode>() != nullptr;
        v.scriptOn =
            Ecs::FindSystem(OstrumEcs::SystemKeyOf<Brevane::Tutorial::PriestFirstTutorialInputRestrictionSystem>())->IsActive();
        views.push_back(v);
    };
    EndOrderWatcher::look = look;
    struct Unhook {
        ~Unhook() { EndOrderWatcher::look = nullptr; }
    } unhook;
    controller.Owner().AddBehaviour<SwitchOffWitness>();

    Menu().campaignButton.Get()->Click();
    Fight();
    // The finger points and the circle is narrowed to the first segment, as the lesson's stages
    // leave them.
    ASSERT_TRUE(controller.FingerHelper && controller.InputController && controller.CircleInputUIController);
    controller.FingerHelper->PlaySwipeUp();
    controller.InputController->RemoveAllRestriction();
    controller.InputController->AddRestriction({1, 2, 3, 4, 5});
    controller.CircleInputUIController->IsInputControlLocked = false;
    const std::optional<int32_t> storedBefore = Stored();
    ASSERT_NE(storedBefore, std::optional<int32_t>(1));

    Brevane::EndBattleSystem::EndBattle(true);
    look("dispatched");

    struct Row {
        const char* at;
        bool finger, circleLocked, objectOn;
        int32_t progress;
        std::size_t closedSegments, reportedSteps;
        std::optional<int32_t> stored;
    };
    // HideFinger at -1 (it locks the circle, and the battle screen's own end at 0 hides the circle
    // and so unlocks it); TurnOffTutorial, ShowTutorialEnd, IncreaseTutorialProgressAfterWin and
    // AllowAll at 0 in that order; SetTutorial at 10; SaveTutorialProgress at 100.
    const std::vector<Row> expected = {
        {"-2", true, false, true, 0, 5, 0, storedBefore},
        {"-1", false, true, true, 0, 5, 0, storedBefore},
        {"switched off", false, true, false, 0, 5, 0, storedBefore},
        {"0", false, false, false, 1, 0, 0, storedBefore},
        {"10", false, false, false, 1, 0, 1, storedBefore},
        {"100", false, false, false, 1, 0, 1, 1},
        {"dispatched", false, false, false, 1, 0, 1, 1},
    };
    ASSERT_EQ(views.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Row& want = expected[i];
        const EndView& got = views[i];
        SCOPED_TRACE(want.at);
        EXPECT_EQ(got.at, want.at);
        EXPECT_EQ(got.finger, want.finger);
        EXPECT_EQ(got.circleLocked, want.circleLocked);
        EXPECT_EQ(got.objectOn, want.objectOn);
        EXPECT_EQ(got.progress, want.progress);
        EXPECT_EQ(got.closedSegments, want.closedSegments);
        EXPECT_EQ(got.reportedSteps, want.reportedSteps);
        EXPECT_EQ(got.stored, want.stored);
        EXPECT_TRUE(got.controllerNode) << "the controller stays for the whole end";
        EXPECT_TRUE(got.scriptOn);
    }
    EXPECT_EQ(reports->steps, (std::vector<int32_t>{1}));
    EXPECT_FALSE(WinShown()) << "the end screen waits for the battle's delay";

    // The deferred removal takes the controller's entity on a later frame, and the script with it.
    int frames = 0;
    while (Ecs::FirstNode<FirstControllerNode>() && frames < 60) {
        battle->Step();
        ++frames;
    }
    EXPECT_GE(frames, 1);
    EXPECT_LT(frames, 60) << "the controller's entity never went";
    EXPECT_FALSE(
        Ecs::FindSystem(OstrumEcs::SystemKeyOf<Brevane::Tutorial::PriestFirstTutorialInputRestrictionSystem>())->IsActive());
    EXPECT_FALSE(WinShown());
    ASSERT_TRUE(StepUntil([&] { return WinShown(); })) << "no end screen";
}

} // namespace
