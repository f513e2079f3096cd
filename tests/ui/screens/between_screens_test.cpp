// The campaign's screens between battles, on the fixture in tests/config-fixtures/ui/between-screens:
// the new location screen's islands and move, the continue-campaign screen's continue and restart,
// and the units upgrade screen's draw, cards and promotion.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/unit_class.h"
#include "interfaces/injection.h"
#include "battle/self_component.h"
#include "battle/unit_state_markers.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "items/economy_components.h"
#include "items/group_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_events.h"
#include "meta/campaign_system.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "meta/unit_class_components.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "presentation/screen_events.h"
#include "registry/nodes/meta.h"
#include "tests/support/fixture_configs.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "ui/screens/between_screens_builder.h"
#include "ui/screens/campaign_screen_components.h"
#include "ui/screens/continue_campaign_screen.h"
#include "ui/screens/new_location_screen.h"
#include "ui/screens/screen_entity.h"
#include "ui/screens/units_upgrade_screen.h"
#include "ui/screens/units_upgrade_screen_system.h"

namespace BetweenScreensTest {

using namespace Brevane;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// Records the screens asked for and the battles loaded; the loads stop here, so no battle starts.
class Recorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "BetweenScreensRecorder";
    // The registry makes the recorder itself, so the fixture hands its vectors over through these
    // static pointers. They are null outside a running test, and both handlers check for that
    // before writing.
    static inline std::vector<ScreenTypes>* screens = nullptr;
    static inline std::vector<std::pair<int32_t, std::string>>* loads = nullptr;

    // Records the event without cancelling it, so the screens still open and close as they do in
    // play.
    void Screen(ChangeScreenEvent& e, OstrumEcs::EntityStubNode&) {
        if (screens) screens->push_back(e.ScreenType);
    }
    // The battle path is read from the campaign while the event is being handled, because a test
    // that looked later could find another selection or no campaign. Without a campaign the path
    // is recorded as an empty string.
    void Load(LoadCampaignBattleEvent& e, OstrumEcs::EntityStubNode&) {
        const auto campaign = CampaignSystem::Campaign();
        if (loads)
            loads->push_back({e.Level, campaign ? campaign->Get<CampaignSelectedLevelComponent>().SelectedLevelBattlePath
                                                : std::string()});
        e.IsCanceled = true;
    }
    static void Bind(OstrumEcs::Binder<Recorder>& b) {
        // The recorder has to see an event before the handler that answers it. An upgrade with
        // nothing to offer sends the next screen change while its own is being handled, and the
        // test expects UNITS_UPGRADE recorded ahead of BOSS_SELECTION.
        b.On<&Recorder::Screen>(-1000);
        b.On<&Recorder::Load>(-1000);
    }
};

// Builds the three screens under one root, with a user, a selected hero and the fixture configs,
// and records what the screens ask for. The global state it changes is put back in TearDown, so
// tests can run in any order.
class BetweenScreens : public ::testing::Test {
protected:
    // A power of two, so frame times add up without rounding: 64 frames make exactly one second,
    // 60 make 0.9375 s and 68 make 1.0625 s. The waits in the tests rest on these sums.
    static constexpr float FRAME = 1.0f / 64.0f;

    // The order matters: old state goes first, then the registry and its recorder start, then the
    // configs from which the entities are created, and last the screens.
    void SetUp() override {
        TestSupport::ResetGameState();
        Platform::Art::ArtLibrary::Reset();
        Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
        Platform::Animator::SetInstantMode(true);
        TestSupport::StartGameRegistry<Recorder>();
        Recorder::screens = &screens;
        Recorder::loads = &loads;
        configs = TestSupport::StartFixtureConfigs(std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" /
                                                   "ui" / "between-screens");
        Injection::CONFIG_SERVICE = configs;
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        // It keeps errors only; messages of other levels are dropped.
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(message);
        });
        user = configs->CreateEntity("user");
        user->Add<SelfComponent>();
        // The hero is the entity on which the tests place a stored run, and whose group decides
        // which perks HeroPerks counts.
        hero = configs->CreateEntity("heroes/priest");
        hero->Add<SelfComponent>();
        hero->Add<SelectedComponent>();
        {
            // The build scope lasts until the end of this block, so the three screens are built
            // within one scope and it has closed before the first frame is stepped.
            Platform::ScopedSceneBuild build;
            Platform::SceneObject* root = Platform::SceneObject::Create("Screens");
            newLocation = BuildNewLocationScreen(root, {});
            upgrade = BuildUnitsUpgradeScreen(root, {});
            continueScreen = BuildContinueCampaignScreen(root, {});
        }
        // The boss selection the screens hand on to.
        bossSelection = CreateScreenEntity("BossSelectionScreen", ScreenTypes::BOSS_SELECTION);
        Platform::Engine::StepFrames(1, FRAME);
    }
    // Also runs after a failed ASSERT has left a test halfway, so it cannot count on a test having
    // restored the time scale, used up its scripted numbers or ended its campaign.
    void TearDown() override {
        // The vectors are members of this fixture, so the pointers are cleared before the reset
        // below and before the vectors are destroyed. A late event then finds null and records
        // nothing.
        Recorder::screens = nullptr;
        Recorder::loads = nullptr;
        Platform::Time::SetTimeScale(1.0f);
        Platform::Random::Reset();
        Platform::Log::Reset();
        Platform::Animator::SetInstantMode(false);
        Platform::Art::ArtLibrary::Reset();
        TestSupport::ResetGameState();
    }

    // A run at the location, at the campaign level.
    std::shared_ptr<CampaignSystem::CampaignNode> Run(int32_t location, int32_t level) {
        // The event carries the new campaign back in its Campaign field, so it has to be a named
        // variable that can be read after sending. If no campaign was made the result is null,
        // which callers check with ASSERT_TRUE.
        CreateCampaignEvent create(location, 0);
        Ecs::STUB()->SendEvent(create);
        // The level is written straight onto the finished campaign, so a test can stand at level 3
        // without playing the battles before it.
        if (create.Campaign) create.Campaign->Get<LevelComponent>().Level = level;
        return create.Campaign;
    }
    // Data left empty means the screen gets nothing to go by. The upgrade screen then draws a
    // class, while a UnitClass in the data is used as given.
    static void Open(ScreenTypes type, std::any data = {}) { Ecs::STUB()->SendEvent(ChangeScreenEvent(type, std::move(data))); }
    // Asks for activity in the hierarchy, so an object that is itself active but sits under a
    // hidden parent counts as not shown. Null counts as not shown too.
    static bool Shown(const Platform::SceneObject* o) { return o && o->ActiveInHierarchy(); }
    // A missing image gives an empty string, so the comparison fails with a readable message where
    // a null access would stop the run.
    static std::string SpriteOf(const Platform::Ref<Platform::Image>& image) {
        return image.Get() ? image.Get()->SpriteId() : std::string();
    }
    // Compares translation keys and not displayed words, so the tests do not depend on a language.
    // The text object itself must exist; only missing data or a missing key gives an empty string.
    static std::string KeyOf(const Platform::Ref<MultiLanguage::TextState>& text) {
        const auto& data = text.Get()->TextData();
        return data && data->TranslationKey ? *data->TranslationKey : std::string();
    }
    // Needs a running campaign. The hero's own "player" record is part of the list, so expected
    // values start with it.
    std::vector<std::string> UnitPaths() const {
        std::vector<std::string> out;
        for (const auto& unit : CampaignSystem::Campaign()->GetEntity().Get<ActualCampaignDataComponent>()->Units)
            out.push_back(unit.UnitPath);
        return out;
    }
    // Replaces the whole party of the running campaign. {"units/tank"} becomes two records: the
    // player at level 0, then units/tank with the chat "chat.units/tank" at level 3.
    void SetParty(const std::vector<std::string>& paths) const {
        auto& units = CampaignSystem::Campaign()->GetEntity().Get<ActualCampaignDataComponent>()->Units;
        // The player stands at index 0, so a unit at position n of the given paths ends up at
        // index n + 1.
        units = {CampaignUnitData{"player", "", 0, false}};
        for (const std::string& path : paths) units.push_back(CampaignUnitData{path, "chat." + path, 3, false});
    }
    // Finds the perks by group: an equipped perk belongs to the hero when its entity has the same
    // GroupId. Perks without a group are skipped, and the hero itself must have one. The result
    // keeps the order in which the nodes are listed.
    std::vector<std::string> HeroPerks() const {
        std::vector<std::string> out;
        const auto group = hero->Get<UnitGroupComponent>()->GroupId;
        for (const auto& node : Ecs::NodesOf<Nodes::PerkSelectionSystem_EquippedCampaignPerkNode>())
            if (node->GetEntity().Get<UnitGroupComponent>() &&
                node->GetEntity().Get<UnitGroupComponent>()->GroupId == group)
                out.push_back(node->GetEntity().ConfigPath.value_or(""));
        return out;
    }

    // A plain pointer that the fixture does not delete; the same service is also set as
    // Injection::CONFIG_SERVICE.
    OstrumEcs::EcsConfigService* configs = nullptr;
    std::vector<std::string> errors;
    std::vector<ScreenTypes> screens;
    std::vector<std::pair<int32_t, std::string>> loads;
    EntityPtr user, hero, bossSelection;
    NewLocationObjects newLocation;
    UnitsUpgradeObjects upgrade;
    ContinueCampaignObjects continueScreen;
};

// --- New location ---------------------------------------------------------------------------------

TEST_F(BetweenScreens, TheNewLocationScreenShowsTheLeftIslandThenAfterASecondOfGameTimeTheEnteredOne) {
    struct Case {
        const char* name;
        int32_t location, level;
        const char* before;
        const char* next;
        bool logged;
    };
    for (const Case& c : {Case{"the temple begins at 3", 0, 2, "island-forest", "island-temple", false},
                          Case{"no key at or below the level", 1, 1, "island-forest", "island-hell", false},
                          Case{"opened with no stage beginning", 0, 3, "island-temple", "island-temple", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Run(c.location, c.level));
        // Cleared after the run is made, so that the check on logging below counts only what
        // opening and moving the islands report.
        errors.clear();
        Open(ScreenTypes::NEW_LOCATION);
        // The screen objects are built once in SetUp and reused by the cases, so each opening has
        // to set both islands afresh.
        NewLocationScreen& screen = *newLocation.screen;
        ASSERT_TRUE(Shown(screen.objectToToggle.Get()));
        EXPECT_EQ(SpriteOf(screen.currentIsland), c.before);
        EXPECT_EQ(SpriteOf(screen.nextIsland), c.next);
        // 60 frames are 0.9375 s of game time, just short of the second.
        Platform::Engine::StepFrames(60, FRAME); // under a second
        EXPECT_EQ(SpriteOf(screen.currentIsland), c.before) << "the move waits a second";
        // With these 8 frames the total is 68, or 1.0625 s, so the move has come due.
        Platform::Engine::StepFrames(8, FRAME);
        EXPECT_EQ(SpriteOf(screen.currentIsland), c.next) << "the move has made the entered island current";
        EXPECT_EQ(!errors.empty(), c.logged) << (errors.empty() ? std::string() : errors.front());
        // Opening the screen was itself recorded as a screen change. Clearing here leaves only
        // what the button asks for.
        screens.clear();
        screen.startButton.Get()->Click();
        EXPECT_EQ(screens, std::vector<ScreenTypes>{ScreenTypes::BOSS_SELECTION});
        // Ends this run so that the next case starts its own at another location and level.
        Ecs::STUB()->SendEvent(EndCampaignEvent{});
    }
}

TEST_F(BetweenScreens, TheIslandsMoveNotWhileGameTimeStandsStillAndTheStartButtonWorksAtOnce) {
    ASSERT_TRUE(Run(0, 2));
    Open(ScreenTypes::NEW_LOCATION);
    NewLocationScreen& screen = *newLocation.screen;
    // At scale zero the 200 frames, 3.125 s of frame time, add no game time. A wait counted in
    // real time would have moved the islands by now.
    Platform::Time::SetTimeScale(0.0f);
    Platform::Engine::StepFrames(200, FRAME);
    EXPECT_EQ(SpriteOf(screen.currentIsland), "island-forest");
    Platform::Time::SetTimeScale(1.0f);
    // 70 frames are 1.09375 s, enough for the wait whether or not the frozen frames left a
    // remainder.
    Platform::Engine::StepFrames(70, FRAME);
    EXPECT_EQ(SpriteOf(screen.currentIsland), "island-temple");

    // Pressed before the move, the button goes on at once; the move still comes due on the hidden
    // screen's animator, which plays it at the next showing.
    Open(ScreenTypes::NEW_LOCATION);
    screens.clear();
    screen.startButton.Get()->Click();
    EXPECT_EQ(screens, std::vector<ScreenTypes>{ScreenTypes::BOSS_SELECTION});
    Platform::Engine::StepFrames(70, FRAME);
    // The second opening put the forest back as the current island, so seeing it here shows that
    // the move has not yet been played although its second is over.
    EXPECT_EQ(SpriteOf(screen.currentIsland), "island-forest");
}

TEST_F(BetweenScreens, WithoutARunTheNewLocationScreenShowsAndLogsAndItsButtonStillGoesOn) {
    // No campaign has been made in this test, so the screen has no location or level to look up.
    // It must still open, or the player would be stuck without a button.
    Open(ScreenTypes::NEW_LOCATION);
    EXPECT_TRUE(Shown(newLocation.screen->objectToToggle.Get()));
    EXPECT_FALSE(errors.empty());
    screens.clear();
    newLocation.screen->startButton.Get()->Click();
    EXPECT_EQ(screens, std::vector<ScreenTypes>{ScreenTypes::BOSS_SELECTION});
}

// --- Continue campaign ----------------------------------------------------------------------------

TEST_F(BetweenScreens, ContinuingRebuildsTheStoredRunUpToItsLastBattleAtDifficultyZero) {
    // The level is the index of the last taken boss, so one boss gives 0 and three give 2. The
    // passed battles include that last one, although it is the battle to be played again.
    struct Case {
        const char* name;
        std::vector<std::string> bosses, perks;
        std::vector<std::string> passed;
        int32_t level;
    };
    for (const Case& c : {Case{"one taken boss", {"battles/a"}, {}, {"battles/a"}, 0},
                          Case{"three taken bosses",
                               {"battles/a", "battles/b", "battles/c"},
                               {"perks/x", "perks/y"},
                               {"battles/a", "battles/b", "battles/c"},
                               2}}) {
        SCOPED_TRACE(c.name);
        loads.clear();
        // A new component is made for each case, because continuing moves the run from the hero to
        // its campaign.
        auto run = OstrumEcs::NewComponent<ActualCampaignDataComponent>();
        run->TakenBosses = c.bosses;
        run->TakenPerks = c.perks;
        // Covers a hero that still holds a run from the case before, so that there is only one
        // after the add.
        hero->RemoveIfPresent<ActualCampaignDataComponent>();
        hero->AddComponent(run);
        Open(ScreenTypes::CONTINUE_CAMPAIGN);
        ContinueCampaignScreen& screen = *continueScreen.screen;
        ASSERT_TRUE(Shown(screen.objectToToggle.Get()));
        std::vector<std::string> cards;
        // Collects the keys of the cards; only their number is compared, so the order of GetItems
        // does not matter here.
        for (const auto& [key, card] : screen.perksContainer.Get()->GetItems()) cards.push_back(key);
        EXPECT_EQ(cards.size(), c.perks.size());
        EXPECT_TRUE(HeroPerks().empty()) << "showing the cards gives no perk";
        ASSERT_TRUE(Shown(screen.continueButton.Get()->GetSceneObject()));

        screen.continueButton.Get()->Click();
        const auto campaign = CampaignSystem::Campaign();
        ASSERT_TRUE(campaign);
        EXPECT_EQ(campaign->GetEntity().Get<CampaignDifficultyComponent>()->Difficulty, 0);
        EXPECT_EQ(campaign->Get<LevelComponent>().Level, c.level);
        EXPECT_EQ(campaign->Get<CampaignLevelsPoolComponent>().PassedLevels, c.passed);
        // Compared as a list, so the perks must come back in the order in which they were stored,
        // and none twice.
        EXPECT_EQ(HeroPerks(), c.perks);
        // Exactly one load is expected. For the three bosses it is level 2 with battles/c, the
        // last entry, and not a replay of the earlier battles.
        EXPECT_EQ(loads, (std::vector<std::pair<int32_t, std::string>>{{c.level, c.bosses.back()}}));
        // The saver and the perk offer take the first holder of a run: a copy left on the hero would
        // be stored in place of the campaign's own.
        EXPECT_FALSE(hero->Has<ActualCampaignDataComponent>()) << "the run lives on its campaign alone";
        Ecs::STUB()->SendEvent(EndCampaignEvent{});
        // The perks are removed by hand and not left to the end of the campaign. Any that stayed
        // in the hero's group would break the next case's check that showing cards gives no perk.
        for (const auto& node : Ecs::NodesOf<Nodes::PerkSelectionSystem_EquippedCampaignPerkNode>())
            Ecs::RemoveEntity(node->EntityPtr());
    }
}

TEST_F(BetweenScreens, RestartingDrawsANewFirstBattleAndDropsTheStoredRun) {
    auto run = OstrumEcs::NewComponent<ActualCampaignDataComponent>();
    // Three bosses and a perk are stored so that anything carried over would show: the level would
    // be 2, the pool would hold three battles, or perks/x would be equipped.
    run->TakenBosses = {"battles/a", "battles/b", "battles/c"};
    run->TakenPerks = {"perks/x"};
    hero->AddComponent(run);
    Open(ScreenTypes::CONTINUE_CAMPAIGN);
    continueScreen.screen->restartButton.Get()->Click();
    const auto campaign = CampaignSystem::Campaign();
    ASSERT_TRUE(campaign);
    EXPECT_EQ(campaign->Get<LevelComponent>().Level, 0);
    EXPECT_EQ(campaign->GetEntity().Get<CampaignDifficultyComponent>()->Difficulty, 0);
    // The single entry is the newly drawn battle. It happens to share its path with the first
    // stored one; a hero with no stored run is given battles/a as well.
    EXPECT_EQ(campaign->Get<CampaignLevelsPoolComponent>().PassedLevels, std::vector<std::string>{"battles/a"});
    EXPECT_EQ(loads, (std::vector<std::pair<int32_t, std::string>>{{0, "battles/a"}}));
    EXPECT_FALSE(hero->Has<ActualCampaignDataComponent>());
    EXPECT_TRUE(HeroPerks().empty());
}

TEST_F(BetweenScreens, AHeroWithoutAStoredRunSeesNoContinueAndCanRestart) {
    for (const bool holdsEmptyRun : {false, true}) {
        SCOPED_TRACE(holdsEmptyRun ? "a run without a battle" : "no run");
        loads.clear();
        // A run whose TakenBosses is empty has no last battle to return to, so the screen must
        // treat it like no run at all.
        if (holdsEmptyRun) hero->AddComponent(OstrumEcs::NewComponent<ActualCampaignDataComponent>());
        Open(ScreenTypes::CONTINUE_CAMPAIGN);
        ContinueCampaignScreen& screen = *continueScreen.screen;
        EXPECT_TRUE(screen.perksContainer.Get()->GetItems().empty());
        EXPECT_FALSE(Shown(screen.continueButton.Get()->GetSceneObject()));
        // Calls the method directly, since the button is hidden. The method has to check for a
        // stored battle itself and must not rely on the button's state.
        screen.ContinueCampaign(); // as a stray press would
        EXPECT_FALSE(CampaignSystem::Campaign());
        screen.restartButton.Get()->Click();
        EXPECT_EQ(loads, (std::vector<std::pair<int32_t, std::string>>{{0, "battles/a"}}));
        Ecs::STUB()->SendEvent(EndCampaignEvent{});
        Open(ScreenTypes::NEW_LOCATION); // away, so the next opening shows afresh
    }
}

TEST_F(BetweenScreens, ACardSelectedTwiceOpensTheDialogWithItsPerkAgainAndGivesNothing) {
    auto run = OstrumEcs::NewComponent<ActualCampaignDataComponent>();
    run->TakenBosses = {"battles/a"};
    run->TakenPerks = {"perks/x", "perks/y"};
    hero->AddComponent(run);
    Open(ScreenTypes::CONTINUE_CAMPAIGN);
    ContinueCampaignScreen& screen = *continueScreen.screen;
    // Taken after the screen has opened, so whatever the cards needed is already in the count and
    // only the dialog's additions can change it.
    const std::size_t entities = Ecs::EntitiesCount();
    Platform::Engine::StepFrames(1, FRAME); // the cards start
    UI::PerkSelectionElement* card = screen.perksContainer.Get()->GetItem("perks/y");
    ASSERT_TRUE(card);
    // The second round shows that closing the dialog leaves it able to open again with the same
    // perk, and that nothing from the first round stays behind.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        card->button.Get()->Click();
        EXPECT_TRUE(Shown(screen.rerollDialog.Get()));
        EXPECT_EQ(KeyOf(screen.rerollablePerk.Get()->perkNameText), "perks.y.name");
        EXPECT_FALSE(Shown(screen.rerollButton.Get()->GetSceneObject())) << "no reroll is offered";
        screen.closeReroll.Get()->Click();
        EXPECT_FALSE(Shown(screen.rerollDialog.Get()));
    }
    // A few frames pass before counting, so a removal that completes only on a later frame is not
    // taken for a leak.
    Platform::Engine::StepFrames(3, FRAME);
    EXPECT_EQ(Ecs::EntitiesCount(), entities) << "the perk made for the dialog is gone";
    EXPECT_TRUE(HeroPerks().empty());
}

// --- Units upgrade --------------------------------------------------------------------------------

TEST_F(BetweenScreens, TheClassUpForPromotionIsDrawnAmongTheLowestOrderByUnits) {
    // Tank and knight share order 0; with two tanks the tank is drawn two times in three.
    struct Case {
        const char* name;
        std::vector<std::string> party;
        int draw;
        std::optional<UnitClass> drawn;
    };
    // The draw picks a unit and not a class. The candidates are tank, knight, tank, so the indexes
    // 0, 1 and 2 give Tank, Knight and Tank, and a class held twice has twice the chance.
    for (const Case& c : {Case{"first of three", {"units/tank", "units/knight", "units/tank"}, 0, UnitClass::Tank},
                          Case{"second of three", {"units/tank", "units/knight", "units/tank"}, 1, UnitClass::Knight},
                          Case{"third of three", {"units/tank", "units/knight", "units/tank"}, 2, UnitClass::Tank},
                          Case{"a lower order stands before", {"units/rogue", "units/knight"}, 0, UnitClass::Knight},
                          // Mystic has an order but no promotion; fighter a promotion but no order.
                          Case{"neither listed in both", {"units/mystic", "units/fighter", "units/rogue"}, 0,
                               UnitClass::Rogue},
                          Case{"only the hero and unpromotable units", {"units/mystic", "units/paladin"}, 0,
                               std::nullopt}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Run(0, 0));
        SetParty(c.party);
        // Fixes the next random number, which serves as the index into the candidates of the
        // lowest order. Rogue and knight leave only the knight, so there index 0 means the knight
        // although the rogue comes first in the party.
        Platform::Random::ScriptInts({c.draw});
        EXPECT_EQ(UnitsUpgradeScreenSystem::DrawClassToUpgrade(), c.drawn);
        // Drops a number that was not used, as may happen when there is no candidate, so it cannot
        // reach the next case.
        Platform::Random::Reset();
    }
}

TEST_F(BetweenScreens, TheCardsShowTheClassAndWhatItBecomesWithItsFiguresAndBonuses) {
    ASSERT_TRUE(Run(0, 0));
    // No draw is scripted because none can vary: the tank has a lower order than the rogue, which
    // leaves a single candidate.
    SetParty({"units/tank", "units/rogue"});
    Open(ScreenTypes::UNITS_UPGRADE);
    UI::UnitsUpgradeScreen& screen = *upgrade.screen;
    ASSERT_TRUE(Shown(screen.objectToToggle.Get()));
    ASSERT_TRUE(upgrade.entity->Has<UnitToUpgradeComponent>());
    EXPECT_EQ(upgrade.entity->Get<UnitToUpgradeComponent>()->UnitToUpgrade, UnitClass::Tank);

    // The tank: health x1.5, armor 150 held at 100%, damage (10 + 2) x 1.2 x 1.5 = 21.6 shown as 21,
    // three bonuses of which two show, the second with its 7.8 s cooldown as 7 and its active mark.
    UI::UnitClassUI& current = *screen.currentUnitClassUI.Get();
    EXPECT_EQ(SpriteOf(current.classImage), "class-tank");
    EXPECT_EQ(current.healthStat.Get()->GetText(), "x1.5");
    EXPECT_EQ(current.armorStat.Get()->GetText(), "100%");
    // The fraction is cut off and not rounded; 21.6 would otherwise read 22.
    EXPECT_EQ(current.damageStat.Get()->GetText(), "21");
    EXPECT_EQ(KeyOf(current.title), "units.tank.name");
    EXPECT_EQ(KeyOf(current.description), "units.tank.description");
    EXPECT_FALSE(Shown(current.noBonus.Get()));
    UI::ClassBonusUI& first = *current.firstBonus.Get();
    UI::ClassBonusUI& second = *current.secondBonus.Get();
    ASSERT_TRUE(Shown(first.GetSceneObject()) && Shown(second.GetSceneObject()));
    EXPECT_EQ(KeyOf(first.description), "bonus.a");
    EXPECT_FALSE(Shown(first.cdText.Get()->GetSceneObject())) << "no cooldown, no cooldown text";
    EXPECT_FALSE(Shown(first.activatable.Get()));
    EXPECT_EQ(KeyOf(second.description), "bonus.b");
    ASSERT_TRUE(Shown(second.cdText.Get()->GetSceneObject()));
    EXPECT_EQ(KeyOf(second.cdText), "format.seconds");
    const auto& cd = second.cdText.Get()->TextData()->Parameters;
    ASSERT_TRUE(cd && cd->size() == 1u);
    // The seconds are passed as a whole number, so 7.8 must already be cut to 7 when the parameter
    // is set. A parameter of another type would make std::get throw.
    EXPECT_EQ(std::get<int64_t>(cd->front()), 7);
    EXPECT_TRUE(Shown(second.activatable.Get()));
    EXPECT_EQ(SpriteOf(first.skillImage), "skull") << "an icon the screen lacks shows the fallback";

    // Its promotions in the tree's order: the paladin (25%, x1.25, no bonus) and the veteran.
    const auto cards = screen.classSelector.Get()->GetItems();
    ASSERT_EQ(cards.size(), 2u);
    // The order is read from the children of the container, since that is what the player sees,
    // and not from the order of GetItems. Inactive children and those without a card are left out.
    std::vector<UnitClass> order;
    for (Platform::SceneObject* child : screen.classSelector.Get()->container.Get()->Children())
        if (child->ActiveSelf())
            if (auto* card = child->GetBehaviour<UI::UnitClassUI>()) order.push_back(screen.classSelector.Get()->GetKey(card));
    EXPECT_EQ(order, (std::vector<UnitClass>{UnitClass::Paladin, UnitClass::Veteran}));
    UI::UnitClassUI& paladin = *screen.classSelector.Get()->GetItem(UnitClass::Paladin);
    EXPECT_EQ(paladin.armorStat.Get()->GetText(), "25%");
    EXPECT_EQ(paladin.healthStat.Get()->GetText(), "x1.25");
    // The notice and the bonus slots exclude each other: a class without bonuses shows the notice
    // and hides both slots, while the tank above does the reverse.
    EXPECT_TRUE(Shown(paladin.noBonus.Get()));
    EXPECT_FALSE(Shown(paladin.firstBonus.Get()->GetSceneObject()));
    EXPECT_FALSE(Shown(paladin.secondBonus.Get()->GetSceneObject()));
}

TEST_F(BetweenScreens, ArmorIsTruncatedAndCappedOnTheCards) {
    struct Case {
        UnitClass unitClass;
        int32_t armor;
    };
    // No run is started here, so the figures have to come from the class alone. The tank's 150 is
    // held at 100, and a class without armor gives 0 and not a missing value.
    for (const Case& c : {Case{UnitClass::Tank, 100}, Case{UnitClass::Knight, 12}, Case{UnitClass::Rogue, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.unitClass));
        const auto data = UnitsUpgradeScreenSystem::GetClassUIData(c.unitClass);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->Armor, c.armor);
    }
}

TEST_F(BetweenScreens, ATapPromotesOneUnitOfTheClassDrawnByPositionAndNeverTheHero) {
    struct Case {
        const char* name;
        std::vector<std::string> party;
        // The class handed to the screen on opening, as for a stored choice. It is wrapped in
        // std::any only when present, because the screen tells the two cases apart by whether the
        // data is empty.
        std::optional<UnitClass> given;
        UnitClass tapped;
        int draw;
        std::vector<std::string> after;
    };
    for (const Case& c :
         {Case{"the second of two tanks", {"units/tank", "units/knight", "units/tank"}, UnitClass::Tank,
               UnitClass::Veteran, 1, {"player", "units/tank", "units/knight", "units/veteran"}},
          Case{"the first of two tanks", {"units/tank", "units/knight", "units/tank"}, UnitClass::Tank,
               UnitClass::Paladin, 0, {"player", "units/paladin", "units/knight", "units/tank"}},
          // Stored classes come back without a draw, also when no unit holds them any more.
          Case{"a stored class nobody holds", {"units/rogue"}, UnitClass::Tank, UnitClass::Paladin, 0,
               {"player", "units/rogue"}}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Run(0, 1));
        SetParty(c.party);
        const std::size_t scripted = Platform::Random::ScriptedLeft();
        Open(ScreenTypes::UNITS_UPGRADE, c.given ? std::any(*c.given) : std::any());
        EXPECT_EQ(Platform::Random::ScriptedLeft(), scripted);
        ASSERT_TRUE(upgrade.screen->classSelector.Get()->HasKey(c.tapped));
        screens.clear();
        // Scripted only after the screen is open, so the number goes to the choice of the unit.
        // With draw 1 the second tank is taken, which is index 3 of the party after player, tank
        // and knight, and that entry becomes units/veteran.
        Platform::Random::ScriptInts({c.draw});
        upgrade.screen->SelectClass(upgrade.screen->classSelector.Get()->GetItem(c.tapped));
        Platform::Random::Reset();
        // The whole list is compared, so a promotion must replace the path in place. Removing the
        // old unit and appending a new one would change the order and fail.
        EXPECT_EQ(UnitPaths(), c.after);
        EXPECT_EQ(screens, std::vector<ScreenTypes>{ScreenTypes::BOSS_SELECTION});
        const auto& units = CampaignSystem::Campaign()->GetEntity().Get<ActualCampaignDataComponent>()->Units;
        // SetParty gave these units level 3, so a promotion that built a fresh record would show
        // up here. The player is left out because its level is 0.
        for (const auto& unit : units)
            if (unit.UnitPath != "player") EXPECT_EQ(unit.Level, 3) << "nothing but the record changes";
        Ecs::STUB()->SendEvent(EndCampaignEvent{});
    }
}

TEST_F(BetweenScreens, APromotionBeforeANewStageGoesOnToTheNewLocationScreen) {
    ASSERT_TRUE(Run(0, 2)); // the temple begins at 3
    SetParty({"units/knight"});
    Open(ScreenTypes::UNITS_UPGRADE);
    screens.clear();
    // The party has only one knight, so no draw needs scripting: whichever number comes up, it has
    // to be that unit.
    upgrade.screen->SelectClass(upgrade.screen->classSelector.Get()->GetItem(UnitClass::Veteran));
    ASSERT_FALSE(screens.empty());
    // Only the first change is compared, and the assertion above keeps front() from being called
    // on an empty list.
    EXPECT_EQ(screens.front(), ScreenTypes::NEW_LOCATION);
    EXPECT_EQ(UnitPaths(), (std::vector<std::string>{"player", "units/veteran"}));
    EXPECT_TRUE(Shown(newLocation.screen->objectToToggle.Get()));
}

TEST_F(BetweenScreens, AnUpgradeWithNothingToOfferMovesOnAsATapWouldPromotingNobody) {
    struct Case {
        const char* name;
        std::vector<std::string> party;
        std::optional<UnitClass> given;
    };
    // In the second case the party does hold a tank that could be promoted. A given class without
    // promotions must not be swapped for a drawn one, so the tank stays as it is.
    for (const Case& c : {Case{"no candidate", {"units/mystic"}, std::nullopt},
                          Case{"a stored class the tree lacks", {"units/tank"}, UnitClass::Mystic}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Run(0, 0));
        SetParty(c.party);
        const std::vector<std::string> before = UnitPaths();
        screens.clear();
        Open(ScreenTypes::UNITS_UPGRADE, c.given ? std::any(*c.given) : std::any());
        // Both entries come from the one opening: the request itself, then the change the screen
        // sends on finding nothing to offer. Without that step the player would face a screen with
        // no card to tap.
        EXPECT_EQ(screens, (std::vector<ScreenTypes>{ScreenTypes::UNITS_UPGRADE, ScreenTypes::BOSS_SELECTION}));
        EXPECT_FALSE(Shown(upgrade.screen->objectToToggle.Get()));
        EXPECT_FALSE(upgrade.entity->Has<UnitToUpgradeComponent>()) << "no class is kept to be stored";
        EXPECT_FALSE(upgrade.entity->Has<ActiveComponent>());
        EXPECT_EQ(UnitPaths(), before);
        Ecs::STUB()->SendEvent(EndCampaignEvent{});
    }
}

TEST_F(BetweenScreens, TheMultiplierReadsInTheShortestDefaultForm) {
    struct Case {
        float value;
        const char* text;
    };
    // The value 1.2f is stored as about 1.2000000477, so the text must be cut to the digits that
    // matter, and 2.0 must lose its fraction entirely. The "x" seen on the cards is not part of
    // this result.
    for (const Case& c : {Case{1.5f, "1.5"}, Case{2.0f, "2"}, Case{1.2f, "1.2"}, Case{0.75f, "0.75"}})
        EXPECT_EQ(UI::UnitClassUI::FormatMultiplier(c.value), c.text);
}

} // namespace BetweenScreensTest
