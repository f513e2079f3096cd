// "Main" in the window: the campaign's screens between battles, each opened by its change-screen
// event as the game sends it and used with the mouse. The new location screen shows the forest's
// island and, a second later, slides in the corrupted forest's; the units upgrade screen offers the
// guardian's promotions and a click on the paladin's card promotes it; the continue-campaign screen
// lists the stored run's perk, a click on its card opens the dialog, and continue loads the battle
// the run had reached.
#include <string>

#include "battle/battle_field_util.h"
#include "ecs/ecs.h"
#include "meta/campaign_components.h"
#include "meta/campaign_events.h"
#include "meta/campaign_system.h"
#include "meta/hero_selection_system.h"
#include "meta/level_components.h"
#include "meta/hero_components.h"
#include "registry/nodes/items.h"
#include "presentation/screen_events.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/screens/continue_campaign_screen.h"
#include "ui/screens/new_location_screen.h"
#include "ui/screens/units_upgrade_screen.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;
using namespace Brevane;

class BetweenScreensWindowTest : public EntranceWindowFixture {
protected:
    void SetUp() override {
        EntranceWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        ReachMain();
    }
    void Open(ScreenTypes type) {
        Ecs::STUB()->SendEvent(ChangeScreenEvent(type));
        for (int i = 0; i < 4; ++i) window.Frame(kDt);
    }
    // A forest run standing at the campaign level, without a battle loaded.
    static bool Run(int32_t level) {
        CreateCampaignEvent create(0, 0);
        Ecs::STUB()->SendEvent(create);
        if (!create.Campaign) return false;
        create.Campaign->Get<LevelComponent>().Level = level;
        return true;
    }
    static const Platform::SceneObject* Of(const Platform::Behaviour* b) { return b ? b->GetSceneObject() : nullptr; }
};

TEST_F(BetweenScreensWindowTest, TheNewLocationScreenSlidesTheNextStagesIslandInAndItsButtonIsClicked) {
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Run(2)); // the corrupted forest begins at battle 3
    NewLocationScreen* screen = main.newLocation.screen;
    ASSERT_TRUE(screen);
    Open(ScreenTypes::NEW_LOCATION);
    ASSERT_TRUE(screen->objectToToggle.Get()->ActiveInHierarchy());
    const int island = 520 * 450 / 9 / 3; // a good part of an island at the window's scale
    EXPECT_GT(PixelsOf(Of(screen->currentIsland.Get()), "island-forest"), island);
    EXPECT_GT(PixelsOf(screen->objectToToggle.Get(), "new-location-backdrop"), 20000);
    EXPECT_GT(PixelsOf(Of(screen->startButton.Get()), "button"), 500) << "the start button";
    Keep("new-location-forest");

    // A second of game time, then the move: the entered stage's island becomes the shown one.
    ASSERT_TRUE(FramesUntil([&] { return screen->currentIsland.Get()->SpriteId() == "island-corrupted-forest"; }, 200));
    for (int i = 0; i < 10; ++i) window.Frame(kDt);
    EXPECT_GT(PixelsOf(Of(screen->currentIsland.Get()), "island-corrupted-forest"), island);
    Keep("new-location-corrupted-forest");

    int clicks = 0;
    screen->startButton.Get()->onClick.AddListener([&] { ++clicks; });
    ClickOn(Of(screen->startButton.Get())->Rect());
    EXPECT_EQ(clicks, 1) << "the mouse pressed the start button";
}

TEST_F(BetweenScreensWindowTest, TheUnitsUpgradeScreenOffersTheGuardiansPromotionsAndAClickPromotesIt) {
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Run(0));
    UI::UnitsUpgradeScreen* screen = main.unitsUpgrade.screen;
    ASSERT_TRUE(screen);
    Open(ScreenTypes::UNITS_UPGRADE);
    ASSERT_TRUE(screen->objectToToggle.Get()->ActiveInHierarchy());
    UI::UnitClassUI* current = screen->currentUnitClassUI.Get();
    EXPECT_GT(PixelsOf(Of(current), "units-upgrade-current-card"), 20000) << "the guardian's card";
    EXPECT_GT(PixelsOf(Of(current->classImage.Get()), "class-tank"), 200) << "the guardian's class";
    UI::UnitClassUI* paladin = screen->classSelector.Get()->GetItem(UnitClass::Paladin);
    UI::UnitClassUI* veteran = screen->classSelector.Get()->GetItem(UnitClass::Veteran);
    ASSERT_TRUE(paladin && veteran);
    EXPECT_GT(PixelsOf(Of(paladin->classImage.Get()), "class-paladin"), 200);
    EXPECT_GT(PixelsOf(Of(veteran->classImage.Get()), "class-veteran"), 200);
    EXPECT_GT(PixelsOf(Of(paladin->firstBonus.Get()->skillImage.Get()), "class-bonus-guard"), 50) << "a bonus icon";
    Keep("units-upgrade");

    ClickOn(Of(paladin)->Rect());
    bool promoted = false;
    for (const auto& unit : CampaignSystem::Campaign()->GetEntity().Get<ActualCampaignDataComponent>()->Units) {
        EXPECT_NE(unit.UnitPath, "units/guardian/unit");
        promoted = promoted || unit.UnitPath == "units/paladin/unit";
    }
    EXPECT_TRUE(promoted) << "the click on the paladin's card promoted the guardian";
}

// A Necro's run: the guardian may also become a meat golem, the unit his sacrifice and golem death
// perks spend and mourn; the golem's card shows its class and bonuses, and a click puts the golem in
// the run's party, so the next battle fields it.
TEST_F(BetweenScreensWindowTest, ANecrosGuardianCanBePromotedIntoTheGolemHisPerksNeed) {
    ASSERT_FALSE(HasFatalFailure());
    OstrumEcs::EntityPtr necro;
    for (const auto& node : Ecs::NodesOf<Nodes::EquipmentScreenSystem_HeroNode>())
        if (node->GetEntity().ConfigPath == "heroes/necro/hero") necro = node->EntityPtr();
    ASSERT_TRUE(necro);
    if (const OstrumEcs::EntityPtr chosen = HeroSelectionSystem::SelectedHero()) chosen->RemoveIfPresent<SelectedComponent>();
    necro->RemoveIfPresent<HeroLockedComponent>();
    necro->Add<SelectedComponent>();
    ASSERT_EQ(HeroSelectionSystem::SelectedHero(), necro);
    ASSERT_TRUE(Run(0));
    UI::UnitsUpgradeScreen* screen = main.unitsUpgrade.screen;
    ASSERT_TRUE(screen);
    Open(ScreenTypes::UNITS_UPGRADE);
    ASSERT_TRUE(screen->objectToToggle.Get()->ActiveInHierarchy());
    UI::UnitClassUI* golem = screen->classSelector.Get()->GetItem(UnitClass::MeatGolem);
    ASSERT_TRUE(golem) << "the guardian's promotions offer no golem";
    EXPECT_GT(PixelsOf(Of(golem->classImage.Get()), "class-golem"), 200) << "the golem's class";
    EXPECT_GT(PixelsOf(Of(golem->firstBonus.Get()->skillImage.Get()), "class-bonus-guard"), 50) << "a bonus icon";
    Keep("units-upgrade-necro-golem");

    ClickOn(Of(golem)->Rect());
    int golems = 0;
    for (const auto& unit : CampaignSystem::Campaign()->GetEntity().Get<ActualCampaignDataComponent>()->Units)
        golems += unit.UnitPath == "units/necro-golem/unit";
    EXPECT_EQ(golems, 1) << "the click on the golem's card put a golem in the party";
}

TEST_F(BetweenScreensWindowTest, TheContinueScreenShowsTheRunsPerkOpensItsDialogAndContinuesTheRun) {
    ASSERT_FALSE(HasFatalFailure());
    const OstrumEcs::EntityPtr hero = HeroSelectionSystem::SelectedHero();
    ASSERT_TRUE(hero);
    auto run = OstrumEcs::NewComponent<ActualCampaignDataComponent>();
    run->TakenBosses = {"battles/forest/training-dummy", "battles/forest/thorn-boar"};
    run->TakenPerks = {"heroes/novice/perks/hot-jump/perk"};
    hero->AddComponent(run);
    ContinueCampaignScreen* screen = main.continueCampaign.screen;
    ASSERT_TRUE(screen);
    Open(ScreenTypes::CONTINUE_CAMPAIGN);
    ASSERT_TRUE(screen->objectToToggle.Get()->ActiveInHierarchy());
    Keep("continue-campaign-cards");
    EXPECT_GT(PixelsOf(screen->objectToToggle.Get(), "continue-campaign-panel"), 20000) << "the panel";
    UI::PerkSelectionElement* card = screen->perksContainer.Get()->GetItem("heroes/novice/perks/hot-jump/perk");
    ASSERT_TRUE(card);
    EXPECT_GT(PixelsOf(Of(card), "perk-card"), 1000) << "the perk's card";
    EXPECT_GT(PixelsOf(Of(screen->continueButton.Get()), "button"), 500) << "the continue button";

    ClickOn(Of(card)->Rect());
    window.Frame(kDt);
    ASSERT_TRUE(screen->rerollDialog.Get()->ActiveInHierarchy()) << "the click opened the perk's dialog";
    EXPECT_GT(PixelsOf(screen->rerollDialog.Get(), "continue-campaign-dialog"), 5000);
    Keep("continue-campaign-perk");
    ClickOn(Of(screen->closeReroll.Get())->Rect());
    EXPECT_FALSE(screen->rerollDialog.Get()->ActiveSelf());

    ClickOn(Of(screen->continueButton.Get())->Rect());
    const auto campaign = CampaignSystem::Campaign();
    ASSERT_TRUE(campaign) << "continue made the run";
    EXPECT_EQ(campaign->Get<LevelComponent>().Level, 1);
    EXPECT_EQ(campaign->Get<CampaignSelectedLevelComponent>().SelectedLevelBattlePath, "battles/forest/thorn-boar");
    EXPECT_TRUE(FramesUntil([] {
        const auto* field = BattleFieldUtil::GetBattleField();
        return field && field->Units;
    }, 400)) << "the battle the run had reached loads";
}

} // namespace
} // namespace DesktopTest
