/*
 * Drives the main menu over the game's registry and small fixture configurations, intercepting the
 * analytics output and the outgoing battle and campaign requests. A test shapes the hero, user and
 * currency entities, builds the menu, then acts through clicks, swipes or events on the stub
 * entity and reads the view, the stored settings and the recorded lists. Much of this state is
 * global, so the fixture resets it before and after a test. A second fixture puts a battle
 * background and a battle field on the same setup and asks which picture a battle shows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/api/translations.h"
#include "interfaces/injection.h"
#include "battle/battle_events.h"
#include "battle/battlefield_components.h"
#include "battle/self_component.h"
#include "battle/unit_state_markers.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "items/daily_quest_components.h"
#include "items/economy_components.h"
#include "items/ownership_components.h"
#include "items/item_types.h"
#include "meta/campaign_components.h"
#include "meta/campaign_events.h"
#include "meta/campaign_run_markers.h"
#include "meta/campaign_system.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "presentation/screen_events.h"
#include "services/analytics/dev2dev_game_analytics.h"
#include "services/cloud/client_cloud_saving.h"
#include "services/progress/client_game_progress_saver.h"
#include "tests/services/service_doubles.h"
#include "tests/support/fixture_configs.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "tests/support/translation_table.h"
#include "meta/tutorial_events.h"
#include "meta/tutorial_progress_components.h"
#include "ui/screens/background_ui_system.h"
#include "ui/screens/battle_background.h"
#include "ui/screens/main_menu_builder.h"
#include "ui/screens/main_menu_controller.h"
#include "ui/screens/main_menu_view.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/screen_entity.h"
#include "ui/text/translatable.h"

namespace MainMenuTest {

using Brevane::Backgrounds;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// Records the menu's requests; the battle and campaign requests stop here, so no battle loads.
class MenuRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "MainMenuRecorder";
    // StartGameRegistry gets this class only as a type, so the lists are reached through static
    // pointers. A null pointer means that nothing is recorded.
    static inline std::vector<std::pair<int32_t, std::vector<std::string>>>* tutorials = nullptr;
    static inline std::vector<std::pair<int32_t, int32_t>>* campaigns = nullptr;
    static inline std::vector<int32_t>* locations = nullptr;

    void Tutorial(Brevane::LoadTutorialBattleEvent& e, OstrumEcs::EntityStubNode&) {
        if (tutorials) tutorials->push_back({e.Level, e.TutorialPaths});
        // The level and paths are copied first, then the cancel keeps the later handlers from
        // loading the battle.
        e.IsCanceled = true;
    }
    void Campaign(Brevane::CreateCampaignEvent& e, OstrumEcs::EntityStubNode&) {
        if (campaigns) campaigns->push_back({e.LocationNumber, e.Difficulty});
        e.IsCanceled = true;
    }
    // Unlike the two above, this one records without canceling: the choice must still reach the
    // campaign system and the menu, whose reaction the tests read.
    void Location(Brevane::SelectCampaignLocationEvent& e, OstrumEcs::EntityStubNode&) {
        if (locations) locations->push_back(e.LocationNumber);
    }
    static void Bind(OstrumEcs::Binder<MenuRecorder>& b) {
        // The low order value puts these handlers ahead of the game's own, which a cancel needs to
        // have an effect.
        b.On<&MenuRecorder::Tutorial>(-1000);
        b.On<&MenuRecorder::Campaign>(-1000);
        b.On<&MenuRecorder::Location>(-1000);
    }
};

// The game's registry over tests/config-fixtures/ui/main-menu/: the user with a hard currency
// entity, the selected hero with two tutorial battles and three locations (0 free, 1 for 100, 2
// free), the guest's cloud summary, the local saver and the analytics reports. The menu is built
// as "Main" builds it; error lines are collected.
class MainMenu : public ::testing::Test {
protected:
    // A power of two, so frame times add up without rounding: 3 s is exactly 192 frames.
    static constexpr float FRAME = 1.0f / 64.0f;

    void SetUp() override {
        // Clears what an earlier test in the same process may have left in the global registry,
        // settings and injected services.
        TestSupport::ResetGameState();
        Platform::Art::ArtLibrary::Reset();
        Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
        // Animations finish within the next frames instead of running their full length, so tests
        // step two frames where a player would wait for a clip.
        Platform::Animator::SetInstantMode(true);
        TestSupport::StartGameRegistry<MenuRecorder>();
        // The lists belong to the fixture while the pointers are static, so TearDown has to null
        // them before the fixture dies.
        MenuRecorder::tutorials = &tutorials;
        MenuRecorder::campaigns = &campaigns;
        MenuRecorder::locations = &locations;
        configs = TestSupport::StartFixtureConfigs(std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" /
                                                   "ui" / "main-menu");
        Brevane::Injection::CONFIG_SERVICE = configs;
        Brevane::Injection::PROGRESS_SAVER = std::make_shared<Brevane::ClientGameProgressSaver>();
        cloud = std::make_shared<Brevane::ClientCloudSaving>();
        Brevane::Injection::CLOUD_SAVING = cloud;
        // The double sits under the real analytics class installed below, so a recorded report has
        // passed through the game's own reporting code.
        reports = std::make_shared<ServicesTest::RecordingAnalytics>();
        Platform::Services::SetAnalytics(reports);
        Brevane::Injection::GAME_ANALYTICS = std::make_shared<Brevane::Analytics::Dev2DevGameAnalytics>();
        // The sink captures this fixture, so it must be taken out in TearDown. Only error lines
        // are kept, which lets tests count them exactly.
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(message);
        });
        user = configs->CreateEntity("user");
        user->Add<Brevane::SelfComponent>();
        // Made by hand, not from a configuration; tests that depend on the amount set it through
        // SetHard.
        hard = Ecs::CreateEntity(std::string("Hard"));
        hard->Add<Brevane::HardCurrencyComponent>();
        hard->Add<Brevane::CountComponent>();
        hard->Add<Brevane::SelfComponent>();
        hero = configs->CreateEntity("heroes/priest");
        hero->Add<Brevane::SelfComponent>();
        hero->Add<Brevane::SelectedComponent>();
    }
    // Recorder pointers and log sink go first because both lead into this object; after that the
    // global state is cleared for the next test.
    void TearDown() override {
        MenuRecorder::tutorials = nullptr;
        MenuRecorder::campaigns = nullptr;
        MenuRecorder::locations = nullptr;
        Platform::Log::Reset();
        Platform::Animator::SetInstantMode(false);
        Platform::Art::ArtLibrary::Reset();
        TestSupport::ResetGameState();
    }

    // Builds the menu; it is the first screen, so it turns active at once.
    void Build(Brevane::MainMenuLayout layout = {}) {
        {
            // The inner block closes the scene build before the frame below is stepped, so the
            // views start on a finished tree.
            Platform::ScopedSceneBuild build;
            Platform::SceneObject* screens = Platform::SceneObject::Create("Screens");
            menu = Brevane::BuildMainMenu(screens, layout, "music-main");
        }
        Platform::Engine::StepFrames(1, FRAME); // the views start
    }
    // The fixture's hero has two tutorial battles, so a progress of 2 means that both are won and
    // no next one is left.
    void PassTutorial() const { hero->Get<Brevane::HeroTutorialProgressComponent>()->Progress = 2; }
    // Writes the amount straight into the component and sends no event. With the menu already
    // built, a test selects the location again to make it read the new amount.
    void SetHard(int64_t count) const { hard->Get<Brevane::CountComponent>()->Count = count; }
    Brevane::CampaignComponent& Campaign() const { return *hero->Get<Brevane::CampaignComponent>(); }
    // Reads the campaign system's own choice, not the view's, so a test can tell a stored location
    // from a shown one.
    static int32_t Selected() { return Brevane::CampaignSystem::GetOrCreateSelectedLocationCampaign().LocationNumber; }
    // Sends the event the way other game code would, so MenuRecorder logs these calls too; tests
    // of the recorded locations must allow for them or clear the list.
    static void Select(int32_t n) {
        Ecs::STUB()->SendEvent(Brevane::SelectCampaignLocationEvent(n, true, false, false));
    }

    Brevane::MainMenuView& View() const { return *menu.view; }
    // The picture the menu shows, by its sprite.
    std::string Picture() const {
        // No shown object, or one without an image, gives an empty string, so a comparison fails
        // with a readable text instead of a crash.
        Platform::SceneObject* shown = View().LocationObject();
        const auto* image = shown ? shown->GetBehaviour<Platform::Image>() : nullptr;
        return image ? image->SpriteId() : std::string();
    }
    // A button counts as shown only when its parents are active as well; null counts as hidden.
    static bool Shown(const Platform::Behaviour* b) { return b && b->GetSceneObject()->ActiveInHierarchy(); }
    // A hidden button may still have its interactable flag set, so both conditions are needed.
    bool Usable(const Platform::Ref<Platform::Button>& b) const { return Shown(b.Get()) && b.Get()->interactable; }
    // Returns the raw text with its markup, which is how tests tell a red price from a plain one.
    std::string BuyText() const { return View().buyButton.Get()->ButtonText()->textMesh.Get()->GetText(); }
    bool DifficultyShown() const { return Shown(View().difficultyButton.Get()); }
    static void Click(const Platform::Ref<Platform::Button>& b) { b.Get()->Click(); }

    OstrumEcs::EcsConfigService* configs = nullptr;
    // Held by its concrete type as well as in the injection slot, so tests can read the cloud
    // summary.
    std::shared_ptr<Brevane::ClientCloudSaving> cloud;
    std::shared_ptr<ServicesTest::RecordingAnalytics> reports;
    std::vector<std::string> errors;
    std::vector<std::pair<int32_t, std::vector<std::string>>> tutorials;
    std::vector<std::pair<int32_t, int32_t>> campaigns;
    std::vector<int32_t> locations;
    EntityPtr user;
    EntityPtr hard;
    EntityPtr hero;
    Brevane::MainMenuObjects menu;
};

TEST_F(MainMenu, AHeroInTheTutorialSeesTheTempleAndTheCampaignButtonStartsItsNextBattle) {
    // One battle won: progress doubles as the index of the next battle, so the campaign button
    // must send level 1 with the second path.
    hero->Get<Brevane::HeroTutorialProgressComponent>()->Progress = 1;
    Build();
    ASSERT_TRUE(Shown(&View()));
    EXPECT_EQ(Picture(), "main-menu-location-temple");
    EXPECT_FALSE(Shown(View().leftArrowButton.Get()));
    EXPECT_FALSE(Shown(View().rightArrowButton.Get()));
    EXPECT_FALSE(Shown(View().locationSwiper.Get()));
    EXPECT_TRUE(Usable(View().campaignButton));
    EXPECT_FALSE(Shown(View().buyButton.Get()));
    EXPECT_FALSE(DifficultyShown());
    // The lessons are played in their order: none can be picked out of it before all are won.
    EXPECT_FALSE(Shown(View().tutorialButton1.Get()));
    EXPECT_FALSE(Shown(View().tutorialButton2.Get()));
    EXPECT_FALSE(Shown(View().tutorialButton3.Get()));

    Click(View().campaignButton);
    ASSERT_EQ(tutorials.size(), 1u);
    // Level and path are compared together, so a right index with the wrong battle's path fails
    // too.
    EXPECT_EQ(tutorials[0], (std::pair<int32_t, std::vector<std::string>>{1, {"tutorials/second"}}));
    EXPECT_TRUE(campaigns.empty());

    // A tutorial index past the hero's list sends nothing.
    menu.controller->StartSpecificTutorial(2);
    // The list holds indices 0 and 1, so 2 is the first one past its end: the count stays at 1 and
    // an error names the index.
    EXPECT_EQ(tutorials.size(), 1u);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("no tutorial battle 2"), std::string::npos) << errors.back();
}

// Once every lesson is won, one button per lesson the hero has plays it again.
TEST_F(MainMenu, AfterTheTutorialItsButtonsReplayItsBattles) {
    PassTutorial();
    Build();
    EXPECT_EQ(Picture(), "main-menu-location-forest");
    EXPECT_TRUE(Shown(View().tutorialButton1.Get()));
    EXPECT_TRUE(Shown(View().tutorialButton2.Get()));
    // The view has three lesson buttons but this hero only two battles, so the third stays hidden.
    EXPECT_FALSE(Shown(View().tutorialButton3.Get()));
    // Clicked in reverse order, so the record must read 1 and then 0; buttons that merely advanced
    // through the list would fail here.
    Click(View().tutorialButton2);
    Click(View().tutorialButton1);
    ASSERT_EQ(tutorials.size(), 2u);
    EXPECT_EQ(tutorials[0], (std::pair<int32_t, std::vector<std::string>>{1, {"tutorials/second"}}));
    EXPECT_EQ(tutorials[1].first, 0);
    EXPECT_TRUE(campaigns.empty());
}

TEST_F(MainMenu, AHeroWithoutTutorialBattlesOpensOnTheCampaignAndStartsIt) {
    // Emptied before Build. With no battle to win, the hero counts as past the tutorial although
    // PassTutorial was not called.
    hero->Get<Brevane::HeroTutorialComponent>()->TutorialBattleConfigPaths.clear();
    // Must be stored before Build, since the controller takes the difficulty from the settings as
    // it starts; the request below carries it as {0, 2}.
    Platform::SettingsStore::SetInt("SelectedDifficulty", 2);
    Build();
    EXPECT_EQ(Picture(), "main-menu-location-forest");
    EXPECT_FALSE(Shown(View().tutorialButton1.Get()));
    Click(View().campaignButton);
    EXPECT_TRUE(tutorials.empty());
    EXPECT_EQ(campaigns, (std::vector<std::pair<int32_t, int32_t>>{{0, 2}}));
}

// With three selectable locations the arrows at the ends are unusable; with one they and the swipe
// area are hidden.
TEST_F(MainMenu, TheArrowsFollowTheEndsOfTheSelectableLocations) {
    PassTutorial();
    Build();
    struct Case {
        int32_t selectable, location;
        bool arrowsShown, leftUsable, rightUsable;
        std::string picture;
    };
    // At 0 of three only the right arrow works, at 1 both, at 2 only the left. The last row
    // shrinks the count to one, so location 0 is both ends at once.
    const std::vector<Case> cases = {{3, 0, true, false, true, "main-menu-location-forest"},
                                     {3, 1, true, true, true, "main-menu-location-desert"},
                                     {3, 2, true, true, false, "main-menu-location-catacombs"},
                                     {1, 0, false, false, false, "main-menu-location-forest"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.selectable) + " selectable, at " + std::to_string(c.location));
        // The count is changed behind the menu's back; the Select that follows makes it work out
        // the arrows again.
        Campaign().SelectableLocationsCount = c.selectable;
        Select(c.location);
        EXPECT_EQ(Shown(View().leftArrowButton.Get()), c.arrowsShown);
        EXPECT_EQ(Shown(View().locationSwiper.Get()), c.arrowsShown);
        EXPECT_EQ(Usable(View().leftArrowButton), c.leftUsable);
        EXPECT_EQ(Usable(View().rightArrowButton), c.rightUsable);
        EXPECT_EQ(Picture(), c.picture);
    }
}

TEST_F(MainMenu, TheArrowsPlayTheChangeAndTheMenuShowsTheNewLocationWhenItEnds) {
    PassTutorial();
    Build();
    Click(View().rightArrowButton);
    EXPECT_EQ(Selected(), 1);
    Platform::Animator* animator = View().animator.Get()->Animator();
    // Checked before a frame is stepped: a trigger stays set only until the animator takes it.
    EXPECT_TRUE(animator->IsTriggerSet("ChangeLocationRight"));
    EXPECT_FALSE(View().rightArrowButton.Get()->interactable) << "no arrow while the change plays";
    EXPECT_FALSE(View().campaignButton.Get()->interactable);
    // The second picture, used during the change, already carries the new location, so both can be
    // on screen while one replaces the other.
    EXPECT_EQ(View().PseudoLocationObject()->GetBehaviour<Platform::Image>()->SpriteId(), "main-menu-location-desert");
    // In instant mode two frames are enough for the change to end and for the menu to take over
    // the new location.
    Platform::Engine::StepFrames(2, FRAME);
    EXPECT_EQ(Picture(), "main-menu-location-desert");
    EXPECT_TRUE(Usable(View().leftArrowButton));
    // Location 1 costs 100 and is not bought yet, so arriving there shows the buy button.
    EXPECT_TRUE(Shown(View().buyButton.Get()));

    Click(View().leftArrowButton);
    EXPECT_TRUE(animator->IsTriggerSet("ChangeLocationLeft"));
    Platform::Engine::StepFrames(2, FRAME);
    EXPECT_EQ(Picture(), "main-menu-location-forest");
}

// A location of 100 hard currency: with 60 the price is red and the tap does nothing; with 150 the
// tap unlocks it, takes 100, puts the campaign button back, and stores, summarises and reports it.
TEST_F(MainMenu, BuyingALocationTakesItsPriceAndStoresSummarisesAndReportsIt) {
    PassTutorial();
    SetHard(60);
    Build();
    Select(1);
    EXPECT_TRUE(Shown(View().buyButton.Get()));
    EXPECT_FALSE(Shown(View().campaignButton.Get()));
    // 60 is less than 100, so the price is wrapped in a red tag while the currency sprite stays
    // outside it.
    EXPECT_EQ(BuyText(), "<color=red>100</color><sprite name=hard>");
    Click(View().buyButton);
    // A refused tap must leave all three traces untouched: the amount, the unlocked list and the
    // reports.
    EXPECT_EQ(hard->Get<Brevane::CountComponent>()->Count, 60);
    EXPECT_TRUE(user->Get<Brevane::CampaignProgressComponent>()->UnlockedLocations.empty());
    EXPECT_TRUE(reports->reports.empty());

    SetHard(150);
    // SetHard does not refresh the menu; selecting the same location again is what turns the price
    // from red to plain.
    Select(1);
    EXPECT_EQ(BuyText(), "100<sprite name=hard>");
    Click(View().buyButton);
    // 150 less the price of 100.
    EXPECT_EQ(hard->Get<Brevane::CountComponent>()->Count, 50);
    EXPECT_EQ(user->Get<Brevane::CampaignProgressComponent>()->UnlockedLocations, std::vector<int32_t>{1});
    EXPECT_TRUE(Shown(View().campaignButton.Get()));
    EXPECT_FALSE(Shown(View().buyButton.Get()));
    // Looks for the stored text form, a list entry under its key, so a change of the save layout
    // shows up here.
    EXPECT_NE(Platform::SettingsStore::GetString("CampaignProgress").find("UnlockedLocations:\n  - 1"), std::string::npos)
        << Platform::SettingsStore::GetString("CampaignProgress");
    // Only the digit is looked for, which leaves the summary's exact format open.
    EXPECT_NE(cloud->CloudSaveData().Locs.find('1'), std::string::npos) << cloud->CloudSaveData().Locs;
    // The full list is compared: the refused tap has added nothing and the purchase is reported
    // once.
    EXPECT_EQ(reports->reports, (std::vector<ServicesTest::Report>{ServicesTest::Custom("buy-location", {{"location", 1}})}));

    // Bought: shown again it is open.
    Select(1);
    EXPECT_TRUE(Shown(View().campaignButton.Get()));
}

// After a language switch the menu shows its location's texts again, in the new language: the
// campaign button's label, and the buy button's price, a written text that no language holds.
TEST_F(MainMenu, ALanguageSwitchShowsTheLocationsTextsAgain) {
    auto language = [](const char* campaign) {
        // The table must be replaced before UpdateAll, because the update makes the shown texts
        // read whichever table is current.
        Brevane::Translations::Set(std::make_shared<TestSupport::TranslationTable>(
            std::map<std::string, std::string>{{"main-menu.campaign", campaign}}));
        MultiLanguage::ITranslatable::UpdateAll();
    };
    const auto label = [this] {
        return View().campaignButton.Get()->GetSceneObject()->GetBehaviourInChildren<Platform::Text>()->GetText();
    };
    // Set before Build, so that the first label already comes from this table.
    language("Campaign");
    PassTutorial();
    SetHard(150);
    Build();
    EXPECT_EQ(label(), "Campaign");
    Select(1);
    ASSERT_EQ(BuyText(), "100<sprite name=hard>");
    language("Кампания");
    // The price is no translation key, so the update must write it again as it was, not look it up
    // or blank it.
    EXPECT_EQ(BuyText(), "100<sprite name=hard>");
    // 10 is below the price, so the text turns red. The switch after it must repeat this latest
    // text and not the plain one written before.
    SetHard(10);
    Select(1);
    language("Campaign");
    EXPECT_EQ(BuyText(), "<color=red>100</color><sprite name=hard>");
    // Location 1 is unbought and shows the buy button, so the label is checked at the free
    // location 0, where the campaign button is back.
    Select(0);
    language("Кампания");
    EXPECT_EQ(label(), "Кампания");
}

// With DifficultiesCount 2 the taps give 1, 2, 0, 1, each stored, each with its bonus note.
TEST_F(MainMenu, TheDifficultyButtonRunsFromZeroToTheCountAndStoresEachValue) {
    PassTutorial();
    Build();
    EXPECT_FALSE(DifficultyShown()) << "only after a completed campaign";
    user->Add<Brevane::FirstCampaignCompletedComponent>();
    // Adding the marker does not itself redraw the menu; selecting a location does.
    Select(0);
    Platform::Engine::StepFrames(1, FRAME); // the shown button starts
    ASSERT_TRUE(DifficultyShown());
    // Starts at 0 and wraps after the count: 0 to 1, 1 to 2, 2 back to 0, then 1 again. The
    // fractional bonus keeps its decimal and the whole ones show none.
    const std::vector<std::pair<int32_t, std::string>> taps = {{1, "+15%"}, {2, "+32.5%"}, {0, "+0%"}, {1, "+15%"}};
    for (const auto& [value, note] : taps) {
        View().difficultyButton.Get()->button.Get()->Click();
        EXPECT_EQ(menu.controller->difficulty, value);
        EXPECT_EQ(Platform::SettingsStore::GetInt("SelectedDifficulty"), value);
        EXPECT_EQ(View().difficultyReward.Get()->textMesh.Get()->GetText(), note);
        EXPECT_EQ(View().difficultyButton.Get()->icon.Get()->SpriteId(), "main-menu-difficulty-" + std::to_string(value));
    }
    EXPECT_TRUE(View().difficultyAnimator.Get()->GetBool("IsVisible"));
    // 3 s at 64 frames a second is 192 frames; two more carry the clock past the end, counted from
    // the last tap.
    Platform::Engine::StepFrames(static_cast<int>(3.0f / FRAME) + 2, FRAME);
    EXPECT_FALSE(View().difficultyAnimator.Get()->GetBool("IsVisible")) << "the note goes after 3 s";
}

// A stored difficulty outside 0 to DifficultiesCount, or one without a bonus, shows 0 or +0%.
TEST_F(MainMenu, AStoredDifficultyOutsideTheRangeOrWithoutABonusShowsZero) {
    PassTutorial();
    user->Add<Brevane::FirstCampaignCompletedComponent>();
    // 7 lies above the fixture's count of 2. It has to be stored before Build, where the
    // controller reads and rejects it.
    Platform::SettingsStore::SetInt("SelectedDifficulty", 7);
    Build();
    EXPECT_EQ(menu.controller->difficulty, 0);
    // at(0) throws on an empty list, so a missing error fails the test instead of reading past the
    // end.
    EXPECT_NE(errors.at(0).find("stored difficulty 7"), std::string::npos) << errors.at(0);

    // A copy is changed and installed, so the loaded configuration object itself stays as it was.
    auto shortList = std::make_shared<Brevane::CampaignScalingConfig>(*Brevane::CampaignScalingConfig::INSTANCE());
    // The list now holds only index 0. The tap below moves to difficulty 1, which has no entry:
    // the note falls back to +0% and one error is logged.
    shortList->BonusRewardPerDifficultyView = {0};
    Brevane::CampaignScalingConfig::SetSingleton(shortList);
    // Drops the error about the stored 7, so the count below belongs to the tap alone.
    errors.clear();
    View().difficultyButton.Get()->button.Get()->Click();
    EXPECT_EQ(menu.controller->difficulty, 1);
    EXPECT_EQ(View().difficultyReward.Get()->textMesh.Get()->GetText(), "+0%");
    EXPECT_EQ(errors.size(), 1u);
}

// A location outside the hero's list shows location 0; a missing user, hero or hard currency leaves
// the menu as it is.
TEST_F(MainMenu, AnUnknownLocationShowsTheFirstAndMissingEntitiesLeaveTheMenu) {
    PassTutorial();
    Build();
    Select(9);
    EXPECT_EQ(Picture(), "main-menu-location-forest");
    EXPECT_TRUE(Usable(View().campaignButton));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("no location 9"), std::string::npos) << errors.back();

    // Moves away from location 0 first; otherwise an unchanged menu could not be told from one
    // that obeyed the Select(0) calls below.
    Select(2);
    ASSERT_EQ(Picture(), "main-menu-location-catacombs");
    // The removals add up: first the currency is gone, then the user too, then the hero. One error
    // per attempt shows that the menu stops at the first entity it misses.
    for (EntityPtr* missing : {&hard, &user, &hero}) {
        Ecs::RemoveEntity(*missing);
        errors.clear();
        Select(0);
        EXPECT_EQ(Picture(), "main-menu-location-catacombs");
        EXPECT_EQ(errors.size(), 1u);
        // Even a tap on the buy button must not report a purchase while an entity it needs is
        // gone.
        Click(View().buyButton);
        EXPECT_TRUE(reports->reports.empty());
    }
}

// A swipe beyond the dead length at location 2 asks for location 1; at location 0 it asks for
// nothing, and a short one asks for nothing either; the part glides back each time.
TEST_F(MainMenu, ARightwardSwipeAsksForTheLocationToTheLeftWhenThereIsOne) {
    PassTutorial();
    Build();
    auto* swiper = View().locationSwiper.Get();
    const float beyond = 100.0f; // squared 10000, over the dead 2500
    Select(2);
    // OnSwipe only drags the picture along with the finger; the decision to change location falls
    // in OnSwipeEnd.
    swiper->OnSwipe.Invoke({beyond, 0}, 0.0f, false);
    EXPECT_EQ(View().locationObjectToSwipeMove.Get()->Rect().anchoredPosition.x, beyond);
    swiper->OnSwipeEnd.Invoke({beyond, 0}, 0.0f, false);
    // The 2 comes from the Select call above, the 1 from the swipe.
    EXPECT_EQ(locations, (std::vector<int32_t>{2, 1}));
    EXPECT_TRUE(View().IsReturning());
    // Lets the change that was just started finish before the next location is chosen.
    Platform::Engine::StepFrames(2, FRAME);
    Select(0);
    // Select(0) was recorded as well, so the list is emptied before the swipes that must add
    // nothing.
    locations.clear();
    swiper->OnSwipeEnd.Invoke({beyond, 0}, 0.0f, false);
    // Leftward from location 0 there is a neighbour to go to, so here it is the true flag, not a
    // missing location, that holds the request back.
    swiper->OnSwipeEnd.Invoke({-beyond, 0}, 0.0f, true);
    EXPECT_TRUE(locations.empty());
}

// After the last tutorial battle the menu plays "NewLocationRight" toward location 0 and takes the
// marker away.
TEST_F(MainMenu, TheFirstLocationArrivesAfterTheTutorial) {
    PassTutorial();
    Build();
    // A second screen lets the menu become inactive, so that it can later be opened again: the
    // arrival is played on opening.
    Brevane::CreateScreenEntity("Other", Brevane::ScreenTypes::DAILY_QUESTS);
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::DAILY_QUESTS));
    ASSERT_FALSE(Shown(&View()));
    // Made while the menu is hidden, so the menu finds the marker when it opens.
    const EntityPtr marker = Ecs::CreateEntity(std::string("NewLocation"));
    marker->Add<Brevane::NewLocationUnlockedComponent>()->IsTutorial = true;
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::MAIN_MENU));
    ASSERT_TRUE(Shown(&View()));
    EXPECT_EQ(Picture(), "main-menu-location-temple") << "right after the tutorial";
    EXPECT_TRUE(View().animator.Get()->Animator()->IsTriggerSet("NewLocationRight"));
    // Taking the marker away keeps the arrival from being played again at the next opening.
    EXPECT_FALSE(marker->Has<Brevane::NewLocationUnlockedComponent>());
    Platform::Engine::StepFrames(2, FRAME);
    EXPECT_EQ(Picture(), "main-menu-location-forest");

    // A bought location's marker goes to the highest unlocked; with none unlocked to location 0.
    Select(2);
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::DAILY_QUESTS));
    // This time IsTutorial is left at its default, so the unlocked list decides. No location was
    // bought, so the list is empty: one error and location 0.
    marker->Add<Brevane::NewLocationUnlockedComponent>();
    errors.clear();
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::MAIN_MENU));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(errors.size(), 1u);
}

// A location chosen while another screen is active is stored, and the menu shows it at once when it
// opens; the daily quest of the shown location and the count of open quests come with it.
TEST_F(MainMenu, AChoiceMadeElsewhereAndTheDailyQuestsShowWhenTheMenuOpens) {
    PassTutorial();
    Build();
    Brevane::CreateScreenEntity("Other", Brevane::ScreenTypes::DAILY_QUESTS);
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::DAILY_QUESTS));
    // The quest data is filled before it is added, and added last, so whatever reacts to the new
    // component sees a complete quest.
    auto quest = [](int32_t location) {
        const EntityPtr q = Ecs::CreateEntity(std::string("Quest"));
        q->Add<Brevane::RarityComponent>();
        auto data = OstrumEcs::NewComponent<Brevane::DailyQuestComponent>();
        data->RewardPath = "items/chest";
        data->LocationNumber = location;
        q->AddComponent(data);
    };
    // Two quests for one location: the reward picture appears once, while the badge counts quests
    // and reads 2.
    quest(2);
    quest(2);
    Ecs::STUB()->SendEvent(Brevane::SelectCampaignLocationEvent(2, false, false, false));
    EXPECT_EQ(Selected(), 2);
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::MAIN_MENU));
    EXPECT_EQ(Picture(), "main-menu-location-catacombs");
    EXPECT_TRUE(Shown(View().dailyQuestReward.Get()));
    // The sprite is not named in the quest; it comes from the item behind RewardPath.
    EXPECT_EQ(View().dailyQuestReward.Get()->SpriteId(), "item-chest-medium");
    EXPECT_EQ(View().dailyQuestsBadge.Get()->Count(), 2);
    // Placed at location 0 while location 2 is shown: the badge covers the open quests of other
    // locations too.
    quest(0);
    EXPECT_EQ(View().dailyQuestsBadge.Get()->Count(), 3) << "a new quest while the menu is shown";
    // No quest is at location 1, so the reward picture hides while the quests themselves remain.
    Select(1);
    EXPECT_FALSE(Shown(View().dailyQuestReward.Get()));
}

// The view alone: the swiped part is held within its distance and glides back in even steps.
TEST_F(MainMenu, TheSwipedPictureIsHeldWithinItsDistanceAndGlidesBack) {
    Brevane::MainMenuLayout layout;
    layout.maxSwipeLocationDistance = 200;
    layout.locationReturnTime = 0.5f;
    Build(layout);
    Platform::SceneObject* moved = View().locationObjectToSwipeMove.Get();
    // 500 is beyond the limit of 200 and is cut to it.
    View().PlayLocationPseudoMove(500);
    EXPECT_EQ(moved->Rect().anchoredPosition.x, 200);
    View().PlayLocationPseudoMove(100);
    // Sets the frame time the release will use. Returning 100 units in 0.5 s at 0.02 s a frame
    // gives 100 * 0.02 / 0.5 = 4 units a step.
    Platform::Engine::Step(0.02f); // the release's frame: steps of -4
    int frames = 0;
    View().ChangeLocationBySwipe({100, 0}, true);
    // The release moves one step at once, from 100 to 96, leaving 24 steps of 4 for the loop.
    EXPECT_FLOAT_EQ(moved->Rect().anchoredPosition.x, 96);
    // The limit of 100 ends the loop if the picture never arrives, so the test fails instead of
    // hanging.
    while (View().IsReturning() && frames < 100) {
        Platform::Engine::Step(0.02f);
        ++frames;
    }
    EXPECT_EQ(frames + 1, 25) << "25 steps, the release's one included";
    EXPECT_EQ(moved->Rect().anchoredPosition.x, 0);
}

// The same difficulty twice shows the note once.
TEST_F(MainMenu, TheSameDifficultyTwiceShowsTheNoteOnce) {
    Build();
    // Called on the view itself, past the controller, so nothing but the view can suppress the
    // repeated note.
    View().SetDifficulty(2, 1, true, 15);
    // 194 frames, just over the 3 s the note stays, so the second call starts with it hidden.
    Platform::Engine::StepFrames(static_cast<int>(3.0f / FRAME) + 2, FRAME);
    ASSERT_FALSE(View().difficultyAnimator.Get()->GetBool("IsVisible"));
    View().SetDifficulty(2, 1, true, 15);
    EXPECT_FALSE(View().difficultyAnimator.Get()->GetBool("IsVisible"));
}

// The battle's background: its own configuration's outside a campaign, else the stage of the
// campaign location at the campaign's level.
class BattleBackgrounds : public MainMenu {
protected:
    void SetUp() override {
        // The base setup comes first: the entities below need its registry, and the battle's
        // configuration comes from its service.
        MainMenu::SetUp();
        {
            Platform::ScopedSceneBuild build;
            background = Brevane::BuildBattleBackground(nullptr, {});
        }
        field = Ecs::CreateEntity(std::string("BattleField"));
        field->Add<Brevane::BattleFieldComponent>();
        // This battle's own background is the desert, a picture different from the first campaign
        // stage, so the two sources cannot be confused.
        field->Add<Brevane::BattleConfigComponent>()->BattleConfig =
            configs->GetConfig<Brevane::BattleConfig>("battles/tutorial-1");
    }
    // Sends the load event again on each call and then reads the picture, so a test changes the
    // campaign and simply asks again. The name hides the base fixture's Shown within this class
    // and its tests.
    std::string Shown() const {
        field->SendEvent(Brevane::LoadBattleEntitiesEvent{});
        return background.background->image.Get()->SpriteId();
    }
    // Gives the entity the whole set of campaign components; only the location is set here, and
    // tests set the level before asking for a picture.
    EntityPtr StartCampaign(int32_t location) const {
        const EntityPtr campaign = Ecs::CreateEntity(std::string("Campaign"));
        campaign->Add<Brevane::LevelComponent>();
        campaign->Add<Brevane::CampaignSelectedLevelComponent>();
        campaign->Add<Brevane::CurrentLocationComponent>()->LocationNumber = location;
        campaign->Add<Brevane::CampaignBossLevelsComponent>();
        campaign->Add<Brevane::CampaignDifficultyComponent>();
        campaign->Add<Brevane::CampaignModsComponent>();
        campaign->Add<Brevane::CampaignLevelsPoolComponent>();
        return campaign;
    }
    Brevane::BattleBackgroundObjects background;
    EntityPtr field;
};

TEST_F(BattleBackgrounds, ATutorialBattleShowsItsOwnAndACampaignItsStage) {
    EXPECT_EQ(Shown(), "battle-bg-desert") << "no campaign: the battle's own";
    const EntityPtr campaign = StartCampaign(0);
    // Location 0 changes its stage at levels 0, 3 and 6: a level takes the stage with the highest
    // key not above it, so 5 still shows the temple and 7 stays in hell.
    const std::vector<std::string> stages = {"battle-bg-forest", "battle-bg-forest", "battle-bg-forest",
                                             "battle-bg-temple", "battle-bg-temple", "battle-bg-temple",
                                             "battle-bg-hell",   "battle-bg-hell"};
    for (std::size_t level = 0; level < stages.size(); ++level) {
        campaign->Get<Brevane::LevelComponent>()->Level = static_cast<int32_t>(level);
        EXPECT_EQ(Shown(), stages[level]) << "battle " << level;
    }
    // The first campaign must go before the second is made, or two campaigns would compete for the
    // same background.
    Ecs::RemoveEntity(campaign);
    // A map whose smallest key is 2: the first two battles show the forest.
    const EntityPtr later = StartCampaign(1);
    for (const auto& [level, expected] :
         std::vector<std::pair<int32_t, std::string>>{{0, "battle-bg-forest"}, {1, "battle-bg-forest"}, {2, "battle-bg-desert"}}) {
        // At 0 and 1 no key is low enough, so the forest stands in; at 2 the map's first entry
        // applies.
        later->Get<Brevane::LevelComponent>()->Level = level;
        EXPECT_EQ(Shown(), expected) << "battle " << level;
    }
}

} // namespace MainMenuTest
