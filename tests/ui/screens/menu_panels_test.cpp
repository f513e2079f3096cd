// The top and bottom panels as "Main" builds them over the shipped player: the amounts, level and
// experience they open with, each currency change played as a delta, which screens show and hide
// them, the tabs' taps and selections, the slot upgrade panel, the campaign battle's end and the
// equipment tab's portrait; and the two small bar and colour widgets on their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/initial_entities_controller.h"
#include "interfaces/injection.h"
#include "battle/battle_events.h"
#include "battle/self_component.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "items/client_equipment_api.h"
#include "items/item_types.h"
#include "items/item_events.h"
#include "items/ownership_components.h"
#include "items/upgrade_slot_screen_events.h"
#include "meta/campaign_markers.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"
#include "presentation/description_components.h"
#include "presentation/screen_events.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/ui_screens.h"
#include "tests/support/fixture_configs.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "ui/screens/bottom_panel_controller.h"
#include "ui/screens/bottom_panel_system.h"
#include "ui/screens/delta_bar.h"
#include "ui/screens/menu_panels_builder.h"
#include "ui/screens/panel_events.h"
#include "ui/screens/top_panel_controller.h"
#include "ui/screens/upgrade_slot_screen.h"
#include "ui/screens/upgrade_slot_screen_builder.h"
#include "ui/text/i18n.h"

namespace MenuPanelsTest {
namespace {

using namespace Brevane;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using UI::BottomPanelElement;

// A power of two, so that a number of frames gives an exact time: 16 frames are 0.25 s.
constexpr float FRAME = 1.0f / 64.0f;

// Every screen request, as the last handler of the stub sees it.
class ScreenRequests : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "MenuPanelsScreenRequests";
    // The registry makes the system from its type, so the fixture hands its list over through this
    // static pointer; null records nothing.
    static inline std::vector<ScreenTypes>* log = nullptr;

    void Changed(ChangeScreenEvent& e, OstrumEcs::EntityStubNode&) {
        if (log) log->push_back(e.ScreenType);
    }
    static void Bind(OstrumEcs::Binder<ScreenRequests>& b) {
        // The high order value runs this after the game's handlers, so the panels have already
        // reacted when a request is logged.
        b.On<ChangeScreenEvent, OstrumEcs::EntityStubNode, &ScreenRequests::Changed>(1000);
    }
};

// Null counts as hidden, and an object under an inactive parent does too.
bool Shown(Platform::SceneObject* o) { return o && o->ActiveInHierarchy(); }

// The game's registry and the shipped records, the player as start-up makes it, and nothing built.
class MenuPanels : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        Platform::Art::ArtLibrary::Reset();
        Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
        Platform::Animator::SetInstantMode(true);
        Injection::EQUIPMENT_API = std::make_shared<ClientEquipmentApi>();
        TestSupport::StartGameRegistry<ScreenRequests>();
        // Points into the fixture, so TearDown nulls it before the fixture goes away.
        ScreenRequests::log = &requests;
        // Reads the shipped configuration, not a fixture folder; tests therefore set the values
        // they compare or read them first.
        auto* configs =
            TestSupport::StartFixtureConfigs(std::filesystem::path(BREVANE_SOURCE_DIR) / "content" / "config");
        Injection::CONFIG_SERVICE = configs;
        // The lambda holds this fixture, so the sink must be removed in TearDown. Errors are kept
        // for tests that expect none or look for a certain one.
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        ScreenRequests::log = nullptr;
        Platform::Log::Reset();
        Platform::Animator::SetInstantMode(false);
        TestSupport::ResetGameState();
        Platform::Art::ArtLibrary::Reset();
    }

    // Kept out of SetUp because one test builds the panels with no player, and others change the
    // player's amounts before the panels read them.
    void CreatePlayer() {
        auto* initial = Platform::SceneObject::Create("Initial")->AddBehaviour<InitialEntitiesController>();
        initial->CreateInitialEntities();
        // The initial items leave no hero selected for these tests, so the novice is marked by
        // hand below; the equipment tab's portrait depends on it.
        user = initial->UserEntity();
        // As the loaded progress selects it.
        for (const EntityPtr& item : initial->DefaultItems())
            if (item->ConfigPath == "heroes/novice/hero") item->Add<SelectedComponent>();
    }
    // Both panels under one screens object, as "Main" places them; they start on the next frame.
    void BuildPanels() {
        {
            Platform::ScopedSceneBuild build;
            Platform::SceneObject* screens = Platform::SceneObject::Create("Screens");
            top = BuildTopPanel(screens, {});
            bottom = BuildBottomPanel(screens, {});
        }
        // The panels read the player in this frame. Amounts that should show as the opening state
        // must be set before BuildPanels; later changes count as deltas.
        Platform::Engine::StepFrames(1, FRAME);
    }
    // Needs CreatePlayer first: with no player there is no such node, and the result is
    // dereferenced unchecked.
    static EntityPtr Gold() { return Ecs::FirstNode<Nodes::TopPanelSystem_SelfGoldNode>()->EntityPtr(); }
    static EntityPtr Hard() { return Ecs::FirstNode<Nodes::TopPanelSystem_SelfHardCurrencyNode>()->EntityPtr(); }
    BottomPanelElement* Tab(ScreenTypes type) const {
        return bottom.panel->screensSelector.Get()->GetItem(type);
    }
    // Null while no tab is selected, as after a battle request.
    BottomPanelElement* SelectedTab() const { return bottom.panel->screensSelector.Get()->LastSelectedItem(); }
    static bool SelectLook(BottomPanelElement* tab) { return tab->animator.Get()->GetBool(BottomPanelElement::SELECT); }
    // SELECT is a lasting flag, but this is a trigger that the animator uses up, so it has to be
    // read before the next frame is stepped.
    static bool InstantLook(BottomPanelElement* tab) {
        return tab->animator.Get()->IsTriggerSet(BottomPanelElement::INSTANT_SELECT);
    }
    bool TopShown() const { return Shown(top.panel->objectToToggle.Get()); }
    bool BottomShown() const { return Shown(bottom.panel->objectToToggle.Get()); }
    // The handlers have run when this returns, so tests check right after it. The test's own
    // request is logged along with those the panels send.
    static void Request(ScreenTypes type) { Ecs::STUB()->SendEvent(ChangeScreenEvent(type)); }

    std::vector<ScreenTypes> requests;
    std::vector<std::string> errors;
    EntityPtr user;
    TopPanelObjects top;
    BottomPanelObjects bottom;
};

TEST_F(MenuPanels, TheTopPanelOpensWithTheAmountsTheLevelAndTheLevelPart) {
    CreatePlayer();
    // Seven digits, to show that the amount is written without separators or shortening.
    Gold()->Get<CountComponent>()->Count = 1234567;
    Hard()->Get<CountComponent>()->Count = 40;
    // Experience 150 within a level running from 100 to 200.
    user->Get<LevelComponent>()->Level = 2;
    // Stages is indexed by level: level 2 runs from Stages[2] = 100 to Stages[3] = 200, so 150
    // gives (150 - 100) / (200 - 100) = 0.5.
    user->Get<ExperienceStagesComponent>()->Stages = {0, 50, 100, 200, 400};
    user->Get<ExperienceComponent>()->Experience = 150;
    BuildPanels();

    UI::TopPanelResourceUI* gold = top.panel->Gold()->topPanelResourceUI.Get();
    EXPECT_EQ(gold->resourceValueText.Get()->GetText(), "1234567");
    EXPECT_EQ(top.panel->HardCurrency()->topPanelResourceUI.Get()->resourceValueText.Get()->GetText(), "40");
    EXPECT_FALSE(gold->animator.Get()->GetBool(UI::TopPanelResourceUI::START_DELTA)) << "no delta as it opens";
    EXPECT_EQ(top.panel->levelText.Get()->GetText(), "2");
    UI::DeltaBar* bar = top.panel->expBar.Get();
    EXPECT_FLOAT_EQ(bar->deltaBar.Get()->FillAmount(), 0.5f);
    // The bar is set as a fall from 0.5 to 0: the rear layer carries the level part and the main
    // layer stays empty.
    EXPECT_EQ(bar->deltaBar.Get()->sprite, bar->negativeDeltaSprite) << "the level part shows in the fall look";
    EXPECT_FLOAT_EQ(bar->mainBar.Get()->FillAmount(), 0.0f);
    EXPECT_TRUE(TopShown());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MenuPanels, TheTopPanelShowsTheLevelGainedSinceItOpenedEachTimeItIsShown) {
    CreatePlayer();
    BuildPanels();
    EXPECT_EQ(top.panel->levelText.Get()->GetText(), "1");

    // A battle's experience brings the player to a quarter of level 3.
    Request(ScreenTypes::BATTLE);
    user->Get<LevelComponent>()->Level = 3;
    // Level 3 runs from 200 to 600, so 300 gives (300 - 200) / 400 = 0.25.
    user->Get<ExperienceStagesComponent>()->Stages = {0, 0, 100, 200, 600};
    user->Get<ExperienceComponent>()->Experience = 300;
    // The panel does not follow level or experience while hidden; showing it again is what reads
    // them.
    Request(ScreenTypes::MAIN_MENU);
    EXPECT_EQ(top.panel->levelText.Get()->GetText(), "3");
    EXPECT_FLOAT_EQ(top.panel->expBar.Get()->deltaBar.Get()->FillAmount(), 0.25f);

    // A modal screen over it leaves it as it is.
    user->Get<LevelComponent>()->Level = 4;
    // SETTINGS neither hides nor shows the panel, so level 4 is not read and the text stays at 3.
    Request(ScreenTypes::SETTINGS);
    EXPECT_EQ(top.panel->levelText.Get()->GetText(), "3");
}

TEST_F(MenuPanels, EachCurrencyChangeShowsTheNewAmountAndPlaysItsDelta) {
    CreatePlayer();
    Gold()->Get<CountComponent>()->Count = 100;
    BuildPanels();
    UI::TopPanelResourceUI* gold = top.panel->Gold()->topPanelResourceUI.Get();
    UI::TopPanelResourceUI* hard = top.panel->HardCurrency()->topPanelResourceUI.Get();
    int goldReady = 0;
    // Counts gold's signal alone, so the change of the hard currency below must not raise it.
    top.panel->Gold()->OnReadyForValueUpdate.AddListener([&] { ++goldReady; });
    using R = UI::TopPanelResourceUI;

    // 100 less 30 leaves 70 at once; the loss appears beside it with its minus sign, and GOOD
    // stays off.
    Gold()->SendEvent(ChangeCountEvent(-30));
    EXPECT_EQ(gold->resourceValueText.Get()->GetText(), "70");
    EXPECT_EQ(gold->resourceDeltaText.Get()->GetText(), "-30");
    EXPECT_TRUE(gold->animator.Get()->GetBool(R::START_DELTA));
    EXPECT_FALSE(gold->animator.Get()->GetBool(R::GOOD));

    // The shipped start amount is read and not assumed, so a change of that data does not break
    // the test.
    const int64_t hardBefore = Hard()->Get<CountComponent>()->Count;
    Hard()->SendEvent(ChangeCountEvent(25));
    EXPECT_EQ(hard->resourceValueText.Get()->GetText(), std::to_string(hardBefore + 25));
    EXPECT_EQ(hard->resourceDeltaText.Get()->GetText(), "25");
    EXPECT_TRUE(hard->animator.Get()->GetBool(R::GOOD));
    EXPECT_TRUE(hard->animator.Get()->GetBool(R::START_DELTA));

    // The clip ends the delta and reports the moment for the amount's update.
    Platform::Engine::StepFrames(2, FRAME);
    // START_DELTA must be cleared when the clip ends, or the next change could not start it
    // afresh.
    EXPECT_FALSE(gold->animator.Get()->GetBool(R::START_DELTA));
    EXPECT_FALSE(hard->animator.Get()->GetBool(R::START_DELTA));
    EXPECT_EQ(goldReady, 1);

    // A loss after a gain plays as a loss.
    Hard()->SendEvent(ChangeCountEvent(-5));
    // GOOD is still set from the gain of 25, so the loss has to switch it off explicitly.
    EXPECT_FALSE(hard->animator.Get()->GetBool(R::GOOD));
    EXPECT_EQ(hard->resourceDeltaText.Get()->GetText(), "-5");
}

TEST_F(MenuPanels, WithoutPanelsChangesAndRequestsTouchNothing) {
    CreatePlayer();
    // The count changes and requests go out with neither panel built: the handlers have to find no
    // view and return without logging an error.
    Gold()->SendEvent(ChangeCountEvent(-30));
    Hard()->SendEvent(ChangeCountEvent(25));
    for (ScreenTypes type : {ScreenTypes::BATTLE, ScreenTypes::MAIN_MENU, ScreenTypes::EQUIP})
        Request(type);
    Ecs::STUB()->SendEvent(UnlockBottomScreenEvent(ScreenTypes::EQUIP));
    Ecs::STUB()->SendEvent(UpgradeSlotScreenHidedEvent{});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MenuPanels, APanelWithoutThePlayerStaysAsLaidOutAndSaysSo) {
    // CreatePlayer is left out on purpose, so the panels start with no currency, user or hero to
    // read.
    BuildPanels();
    EXPECT_EQ(top.panel->levelText.Get()->GetText(), "");
    EXPECT_EQ(top.panel->Gold()->topPanelResourceUI.Get()->resourceValueText.Get()->GetText(), "");
    // Searches the whole list, so the order and number of the other messages do not matter.
    auto logged = [this](const std::string& part) {
        for (const std::string& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("TopPanelSystem: the top panel finds no player gold"));
    EXPECT_TRUE(logged("no hero is selected"));
    EXPECT_TRUE(BottomShown()) << "the tabs work without the player";
}

TEST_F(MenuPanels, EveryRequestedScreenShowsHidesOrKeepsEachPanel) {
    CreatePlayer();
    BuildPanels();
    enum Effect { SHOW, HIDE, KEEP };
    struct Row {
        ScreenTypes type;
        Effect top;
        Effect bottom;
    };
    using S = ScreenTypes;
    // Each row gives the effect on the top panel and then on the bottom one. They differ for
    // CALENDAR, which hides only the top, and for DISINTEGRATION and CONTINUE_CAMPAIGN, which hide
    // only the bottom.
    const std::vector<Row> rows = {
        {S::BATTLE, HIDE, HIDE},         {S::CALENDAR, HIDE, KEEP},
        {S::DISINTEGRATION, SHOW, HIDE}, {S::CONTINUE_CAMPAIGN, SHOW, HIDE},
        {S::EQUIP, SHOW, SHOW},          {S::MAIN_MENU, SHOW, SHOW},
        {S::HERO_CHANGE, SHOW, SHOW},    {S::DAILY_QUESTS, SHOW, SHOW},
        {S::MAP, KEEP, KEEP},            {S::CAMPAIGN_WIN, KEEP, KEEP},
        {S::TUTORIAL_WIN, KEEP, KEEP},   {S::TUTORIAL_LOSE, KEEP, KEEP},
        {S::SIMPLE_LEVEL_LOSE, KEEP, KEEP}, {S::SIMPLE_LEVEL_WIN, KEEP, KEEP},
        {S::CAMPAIGN_LOSE, KEEP, KEEP},  {S::PERK_SELECTION, KEEP, KEEP},
        {S::BOSS_SELECTION, KEEP, KEEP}, {S::SETTINGS, KEEP, KEEP},
        {S::LEVEL_UP, KEEP, KEEP},       {S::UNITS_UPGRADE, KEEP, KEEP},
        {S::NEW_LOCATION, KEEP, KEEP},   {S::SUPER_WIN_SCREEN, KEEP, KEEP},
    };
    auto expected = [](Effect effect, bool before) { return effect == KEEP ? before : effect == SHOW; };
    for (const Row& row : rows)
        for (const bool shownBefore : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(row.type)) + (shownBefore ? " from shown" : " from hidden"));
            // MAIN_MENU shows both panels and BATTLE hides both, so either gives a known start
            // whatever the previous row left behind; the assertions below confirm it.
            Request(shownBefore ? S::MAIN_MENU : S::BATTLE);
            ASSERT_EQ(TopShown(), shownBefore);
            ASSERT_EQ(BottomShown(), shownBefore);
            Request(row.type);
            EXPECT_EQ(TopShown(), expected(row.top, shownBefore));
            EXPECT_EQ(BottomShown(), expected(row.bottom, shownBefore));
        }
}

TEST_F(MenuPanels, ATabTapAsksForItsScreenOnceAndTheSelectedTabAsksForNothing) {
    CreatePlayer();
    BuildPanels();
    // The panel opens on its first tab, asking for its screen.
    ASSERT_EQ(requests, std::vector<ScreenTypes>{ScreenTypes::MAIN_MENU});
    EXPECT_EQ(SelectedTab(), Tab(ScreenTypes::MAIN_MENU));
    EXPECT_TRUE(SelectLook(Tab(ScreenTypes::MAIN_MENU)));
    // Drops the request the panel made when it opened, so that the next check sees the tap alone.
    requests.clear();

    Tab(ScreenTypes::EQUIP)->button.Get()->Click();
    // One entry only: selecting the tab in answer to the request must not send a second one.
    EXPECT_EQ(requests, std::vector<ScreenTypes>{ScreenTypes::EQUIP});
    EXPECT_EQ(SelectedTab(), Tab(ScreenTypes::EQUIP));
    EXPECT_TRUE(SelectLook(Tab(ScreenTypes::EQUIP)));
    EXPECT_FALSE(SelectLook(Tab(ScreenTypes::MAIN_MENU)));
    EXPECT_TRUE(BottomShown());

    requests.clear();
    // The selected tab is tapped again: no request goes out, and the tap does not toggle the
    // selection off.
    Tab(ScreenTypes::EQUIP)->button.Get()->Click();
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(SelectedTab(), Tab(ScreenTypes::EQUIP)) << "the tab stays selected";

    // A tab whose screen keeps the panel as it is still ends selected after its own request.
    Tab(ScreenTypes::CALENDAR)->button.Get()->Click();
    // Here the tap itself selects the tab. A CALENDAR request from elsewhere leaves the selection
    // alone, as a later test shows.
    EXPECT_EQ(requests, std::vector<ScreenTypes>{ScreenTypes::CALENDAR});
    EXPECT_EQ(SelectedTab(), Tab(ScreenTypes::CALENDAR));
    EXPECT_FALSE(TopShown());
    EXPECT_TRUE(BottomShown());
}

TEST_F(MenuPanels, ABattleDeselectsEveryTabAndTheMenuAfterItJumpsToItsTab) {
    CreatePlayer();
    BuildPanels();
    // Starts from the equipment tab, so that the menu's tab after the battle is a real change and
    // not a leftover.
    Tab(ScreenTypes::EQUIP)->button.Get()->Click();
    // Uses up the triggers of this selection, so they cannot be mistaken for later ones.
    Platform::Engine::StepFrames(2, FRAME);

    Request(ScreenTypes::BATTLE);
    EXPECT_FALSE(BottomShown());
    EXPECT_EQ(SelectedTab(), nullptr);
    // The look is checked on every tab, because a cleared selection could still leave an animator
    // showing one as selected.
    for (const auto& [type, tab] : bottom.panel->screensSelector.Get()->GetItems())
        EXPECT_FALSE(SelectLook(tab)) << static_cast<int>(type);
    // This flag remembers that no tab was left selected; the next shown screen then jumps to its
    // tab without an animation and clears it.
    EXPECT_TRUE(bottom.panel->isDeselected);

    requests.clear();
    Request(ScreenTypes::MAIN_MENU);
    // The single entry is the test's own request; a panel that asked for the screen while
    // selecting its tab would add a second.
    EXPECT_EQ(requests, std::vector<ScreenTypes>{ScreenTypes::MAIN_MENU}) << "the panel asks for nothing itself";
    EXPECT_TRUE(BottomShown());
    EXPECT_EQ(SelectedTab(), Tab(ScreenTypes::MAIN_MENU));
    EXPECT_TRUE(SelectLook(Tab(ScreenTypes::MAIN_MENU)));
    EXPECT_TRUE(InstantLook(Tab(ScreenTypes::MAIN_MENU)));
    EXPECT_FALSE(bottom.panel->isDeselected);

    // Shown again, a later change of tab animates.
    Platform::Engine::StepFrames(2, FRAME);
    Request(ScreenTypes::DAILY_QUESTS);
    EXPECT_EQ(SelectedTab(), Tab(ScreenTypes::DAILY_QUESTS));
    EXPECT_FALSE(InstantLook(Tab(ScreenTypes::DAILY_QUESTS)));
}

TEST_F(MenuPanels, SettingsAndTheCalendarLeaveTheTabsAsTheyWere) {
    CreatePlayer();
    BuildPanels();
    // A tab other than the first is chosen, so a panel that fell back to its opening tab would be
    // noticed.
    Tab(ScreenTypes::EQUIP)->button.Get()->Click();
    for (ScreenTypes type : {ScreenTypes::SETTINGS, ScreenTypes::CALENDAR}) {
        SCOPED_TRACE(static_cast<int>(type));
        // The second pass follows the first without a reset, so the selection also has to survive
        // both requests in a row.
        Request(type);
        EXPECT_TRUE(BottomShown());
        EXPECT_EQ(SelectedTab(), Tab(ScreenTypes::EQUIP));
        EXPECT_TRUE(SelectLook(Tab(ScreenTypes::EQUIP)));
    }
}

TEST_F(MenuPanels, TheSlotUpgradePanelHidesTheTabsAndItsClosingBringsBackTheEquipmentTab) {
    CreatePlayer();
    UpgradeSlotScreenObjects upgrade;
    {
        // The upgrade screen gets a parent of its own and is built before the panels, whose hiding
        // it will cause.
        Platform::ScopedSceneBuild build;
        upgrade = BuildUpgradeSlotScreen(Platform::SceneObject::Create("UpgradeScreens"), {});
    }
    BuildPanels();
    Tab(ScreenTypes::EQUIP)->button.Get()->Click();
    Platform::Engine::StepFrames(2, FRAME);

    // The hero screen's tap on its weapon slot opens the panel over it.
    Ecs::STUB()->SendEvent(ShowUpgradeSlotScreenEvent(Slot{EquipmentSlotType::WEAPON, 0}, "heroes/novice/hero"));
    ASSERT_TRUE(Shown(upgrade.screen->objectToToggle.Get()));
    EXPECT_FALSE(BottomShown());
    EXPECT_EQ(SelectedTab(), nullptr);
    EXPECT_TRUE(TopShown()) << "the top panel stays";

    // Its back button: the hide notice, then the request for the hero screen.
    requests.clear();
    upgrade.screen->backButton.Get()->Click();
    EXPECT_FALSE(Shown(upgrade.screen->objectToToggle.Get()));
    // The hide notice is no screen request and leaves no entry; one entry means that the screen is
    // asked for once.
    EXPECT_EQ(requests, std::vector<ScreenTypes>{ScreenTypes::EQUIP});
    EXPECT_TRUE(BottomShown());
    EXPECT_EQ(SelectedTab(), Tab(ScreenTypes::EQUIP));
    // The tabs were deselected while the upgrade panel was open, so the selection comes back at
    // once, as after a battle.
    EXPECT_TRUE(InstantLook(Tab(ScreenTypes::EQUIP)));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MenuPanels, OnlyACampaignBattlesEndUnlocksTheEquipmentTab) {
    CreatePlayer();
    BuildPanels();
    BottomPanelElement* equip = Tab(ScreenTypes::EQUIP);
    EXPECT_TRUE(Shown(equip->unlocked.Get())) << "the panel unlocks it as it starts";
    EXPECT_FALSE(Shown(equip->locked.Get()));

    // Locked by hand, because the panel has already unlocked the tab on starting and an unlock
    // would not be visible.
    equip->SetLockState(true);
    // Differs from the campaign entity below by the missing CampaignLevelComponent, which is what
    // decides whether the end of a battle unlocks the tab.
    const EntityPtr simple = Ecs::CreateEntity(std::string("SimpleField"));
    simple->Add<LevelComponent>(3);
    simple->SendEvent(EndBattleEvent(true));
    EXPECT_TRUE(Shown(equip->locked.Get())) << "a battle outside the campaign unlocks nothing";

    const EntityPtr campaign = Ecs::CreateEntity(std::string("CampaignField"));
    campaign->Add<LevelComponent>(3);
    campaign->Add<CampaignLevelComponent>();
    // Passes false where the simple battle passed true, and still unlocks: the event's argument
    // plays no part.
    campaign->SendEvent(EndBattleEvent(false));
    EXPECT_TRUE(Shown(equip->unlocked.Get()));
    EXPECT_FALSE(Shown(equip->locked.Get()));
}

TEST_F(MenuPanels, UnlockingATabShowsItsUnlockedLookAndAScreenWithoutATabChangesNothing) {
    CreatePlayer();
    BuildPanels();
    BottomPanelElement* quests = Tab(ScreenTypes::DAILY_QUESTS);
    quests->SetLockState(true);
    // No tab belongs to HERO_CHANGE, so the request must neither fail nor unlock a tab of another
    // screen.
    Ecs::STUB()->SendEvent(UnlockBottomScreenEvent(ScreenTypes::HERO_CHANGE));
    EXPECT_TRUE(Shown(quests->locked.Get()));
    Ecs::STUB()->SendEvent(UnlockBottomScreenEvent(ScreenTypes::DAILY_QUESTS));
    EXPECT_TRUE(Shown(quests->unlocked.Get()));
    EXPECT_FALSE(Shown(quests->locked.Get()));

    // HERO_CHANGE has no tab: the panel shows, the selection stays.
    Request(ScreenTypes::BATTLE);
    // BATTLE has cleared the selection just before, and with no matching tab it stays cleared
    // although the panel is shown again.
    Request(ScreenTypes::HERO_CHANGE);
    EXPECT_TRUE(BottomShown());
    EXPECT_EQ(SelectedTab(), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MenuPanels, TheEquipmentTabShowsTheSelectedHerosPortrait) {
    CreatePlayer();
    const auto selected = Ecs::FirstNode<Nodes::BattleLoadingSystem_SelectedPlayerHeroNode>();
    ASSERT_TRUE(selected);
    // Taken as a copy before the panels are built, so it can be compared after the selection has
    // moved on.
    const std::string first = selected->GetEntity().Get<SpriteComponent>()->SpriteId;
    BuildPanels();
    Platform::Image* portrait = bottom.panel->equipmentImage.Get()->image.Get();
    EXPECT_EQ(portrait->SpriteId(), first);

    // Another hero becoming the selected one takes the tab.
    selected->EntityPtr()->Remove<SelectedComponent>();
    // Picks whichever hero differs from the current one, so that the portrait really has to
    // change.
    const EntityPtr other = OstrumEcs::EcsConfigService::Current().CreateEntity(
        first == "heroes-abbess" ? "heroes/novice/hero" : "heroes/abbess/hero");
    other->Add<SelfComponent>();
    // Added last: with this component the hero becomes the selected player hero, and the tab must
    // follow with no further event or frame.
    other->Add<SelectedComponent>();
    ASSERT_EQ(Ecs::FirstNode<Nodes::BattleLoadingSystem_SelectedPlayerHeroNode>()->EntityPtr(), other);
    EXPECT_EQ(portrait->SpriteId(), other->Get<SpriteComponent>()->SpriteId);
    EXPECT_NE(portrait->SpriteId(), first);
}

// The pictures the panels name are in the catalogue, and the tab labels read in both languages.
TEST(MenuPanelsArt, EveryPictureIsCataloguedAndEveryLabelTranslated) {
    Platform::Art::ArtLibrary::Reset();
    Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
    // Default layouts, the same that the panel builders get from {}, so the names checked here are
    // those the panels use.
    const TopPanelLayout top;
    const BottomPanelLayout bottom;
    std::vector<std::string> ids = {top.panelSprite,      top.avatarSprite,          top.levelSprite,
                                    top.expBarBackSprite, top.expBarMainSprite,      top.expBarPositiveSprite,
                                    top.expBarNegativeSprite, top.goldSprite,        top.hardSprite,
                                    bottom.panelSprite,   bottom.tabSprite,          bottom.selectedSprite,
                                    bottom.lockSprite,    bottom.newSprite};
    for (const auto& tab : bottom.tabs) ids.push_back(tab.iconSprite);
    ids.insert(ids.end(), bottom.heroPortraits.begin(), bottom.heroPortraits.end());
    // An expectation and not an assertion, so one run lists all the missing pictures.
    for (const std::string& id : ids) EXPECT_NE(Platform::Art::ArtLibrary::FindSprite(id), nullptr) << id;

    std::map<std::string, std::vector<std::string>> labels;
    for (const char* language : {"en", "ru"}) {
        MultiLanguage::I18N::SwitchLanguage(language);
        for (const auto& tab : bottom.tabs) {
            const auto text = MultiLanguage::I18N::Find(tab.labelKey);
            // Stops the test here, because the next line dereferences the result.
            ASSERT_TRUE(text && !text->empty()) << language << " " << tab.labelKey;
            labels[language].push_back(*text);
        }
    }
    // Compares the two lists as a whole: a label may read the same in both languages, but if all
    // did, the switch had no effect.
    EXPECT_NE(labels["en"], labels["ru"]);
    // The language is global, so it is put back for the tests that follow.
    MultiLanguage::I18N::Reset();
    Platform::Art::ArtLibrary::Reset();
}

// The two-layer bar: a rise, a fall and a relative fall.
TEST(DeltaBarTest, ARiseShowsTheNewValueBehindAndAFallTheLostPart) {
    Platform::ScopedSceneBuild build;
    Platform::SceneObject* o = Platform::SceneObject::Create("Bar");
    auto* bar = o->AddBehaviour<UI::DeltaBar>();
    bar->mainBar = Platform::SceneObject::Create("Main", o)->AddBehaviour<Platform::Image>();
    bar->deltaBar = Platform::SceneObject::Create("Delta", o)->AddBehaviour<Platform::Image>();
    // Two separate empty sprites are enough, as the checks below compare pointers.
    bar->positiveDeltaSprite = std::make_shared<Platform::Sprite>();
    bar->negativeDeltaSprite = std::make_shared<Platform::Sprite>();
    bar->positiveDeltaColor = {0, 1, 0, 1};
    bar->negativeDeltaColor = {1, 0, 0, 1};
    struct Case {
        bool relative;
        float value, delta;
        bool rise;
        float deltaFill, mainFill;
    };
    // Absolute cases give the old and the new value, the relative one the old value and the
    // change: 0.4 and -0.1 end at 0.3. The rear layer takes the larger value and the main layer
    // the smaller; equal values use the fall look.
    for (const Case& c : {Case{false, 0.3f, 0.5f, true, 0.5f, 0.3f}, Case{false, 0.5f, 0.3f, false, 0.5f, 0.3f},
                          Case{true, 0.4f, -0.1f, false, 0.4f, 0.3f}, Case{false, 0.6f, 0.6f, false, 0.6f, 0.6f}}) {
        SCOPED_TRACE(std::to_string(c.value) + " " + std::to_string(c.delta));
        if (c.relative) bar->SetAsRelative(c.value, c.delta);
        else bar->SetAsAbsolute(c.value, c.delta);
        EXPECT_EQ(bar->deltaBar.Get()->sprite, c.rise ? bar->positiveDeltaSprite : bar->negativeDeltaSprite);
        EXPECT_EQ(bar->deltaBar.Get()->color, c.rise ? bar->positiveDeltaColor : bar->negativeDeltaColor);
        // Compared with a tolerance, since 0.4 - 0.1 need not give exactly 0.3 in floats.
        EXPECT_NEAR(bar->deltaBar.Get()->FillAmount(), c.deltaFill, 1e-6f);
        EXPECT_NEAR(bar->mainBar.Get()->FillAmount(), c.mainFill, 1e-6f);
    }
}

TEST(ColorBetweenTweenTest, AnEnabledTweenFadesAlongItsCurveAndHoldsTheBlendWithinBothColours) {
    Platform::Engine::Reset();
    UI::ColorBetweenTween* tween = nullptr;
    Platform::SceneObject* o = nullptr;
    {
        Platform::ScopedSceneBuild build;
        o = Platform::SceneObject::Create("Glow");
        // Inactive while it is put together: the tween launches on being enabled, and by then its
        // timer, image and colours must be set.
        o->SetActive(false);
        auto* timer = o->AddBehaviour<Pellwick::CurveTimer>();
        // A straight line from 0 to 1 makes the blend equal to the share of the duration that has
        // passed, so the expected colours can be worked out by hand.
        timer->curve = Platform::AnimationCurve::Linear(0, 0, 1, 1);
        tween = o->AddBehaviour<UI::ColorBetweenTween>();
        tween->curveTimer = timer;
        tween->image = o->AddBehaviour<Platform::Image>();
        tween->colorFrom = {0, 0, 0, 1};
        tween->colorTo = {1, 0.5f, 0, 0};
        tween->duration = 0.5f;
        tween->launchOnEnable = true;
    }
    o->SetActive(true);
    // 16 / 64 = 0.25 s of 0.5 s is a blend of 0.5: red goes from 0 to 0.5, green from 0 to 0.25,
    // alpha from 1 down to 0.5.
    Platform::Engine::StepFrames(16, FRAME); // a quarter of a second: half way
    const Platform::Color half = tween->image.Get()->color;
    EXPECT_NEAR(half.r, 0.5f, 1e-5f);
    EXPECT_NEAR(half.g, 0.25f, 1e-5f);
    EXPECT_NEAR(half.a, 0.5f, 1e-5f);
    // Together 56 frames or 0.875 s, well past the duration: the tween must rest on the end
    // colour, neither overshooting nor starting again.
    Platform::Engine::StepFrames(40, FRAME);
    EXPECT_EQ(tween->image.Get()->color, tween->colorTo);

    // Blends outside 0 to 1 are cut to the nearest end, so -3 gives exactly the first colour and 7
    // exactly the second.
    tween->UpdateColor(-3);
    EXPECT_EQ(tween->image.Get()->color, tween->colorFrom);
    tween->UpdateColor(7);
    EXPECT_EQ(tween->image.Get()->color, tween->colorTo);
    Platform::Engine::Reset();
}

} // namespace
} // namespace MenuPanelsTest
