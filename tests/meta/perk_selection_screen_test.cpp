// The perk offer screen as "Main" builds it: what it shows, what a tap chooses and where the run
// goes next.
#include "tests/meta/perk_screens_fixture.h"

#include "items/item_events.h"
#include "items/equipment_components.h"
#include "items/group_components.h"
#include "items/reward_markers.h"
#include "meta/perk_components.h"
#include "meta/perk_selection_system.h"
#include "registry/nodes/meta.h"

namespace PerkScreensTest {
namespace {

using Brevane::ScreenTypes;

class PerkSelectionScreenTest : public PerkScreensFixture {
protected:
    // A perk the hero took earlier in the run.
    EntityPtr Take(const std::string& path) {
        // Taking is two events on the perk: it enters the hero's unit group first and is then
        // equipped, with no slot named. Each call makes a new entity, so the same path can be
        // taken twice.
        EntityPtr perk = configs->CreateEntity(path);
        auto group = hero->GetShared<Brevane::UnitGroupComponent>();
        perk->SendEvent(Brevane::GiveEvent(group, hero));
        perk->SendEvent(Brevane::EquipEvent(group, std::nullopt));
        return perk;
    }
    static std::vector<EntityPtr> Offered() {
        std::vector<EntityPtr> out;
        for (const auto& n : Ecs::NodesOf<Brevane::PerkSelectionSystem::RewardPerkNode>()) out.push_back(n->EntityPtr());
        return out;
    }
    std::vector<std::string> OfferedKeys() const {
        std::vector<std::string> out;
        // Keys follow the row's child order, so the expected lists also check where each card
        // stands. A card without a translation key would give an empty string here, not drop out.
        for (auto* card : Cards(Dialog().perksSelector.Get())) out.push_back(NameKey(card));
        return out;
    }
};

TEST_F(PerkSelectionScreenTest, AStoredOfferIsShownOnceInReverseOrderThenANewOneIsDrawn) {
    StartRun(0, {});
    loader->record->CurrentRandomedPerks = std::vector<std::string>{"perks/a", "perks/b", "perks/c"};
    perks->offer = {"perks/b"};
    // Nothing of the dialog stands over the other screens before it opens.
    EXPECT_FALSE(Dialog().miniLoader.Get()->ActiveInHierarchy());
    EXPECT_FALSE(Dialog().objectToToggle.Get()->ActiveInHierarchy());
    Open(ScreenTypes::PERK_SELECTION);

    EXPECT_EQ(perks->requests, 0);
    // Showing the stored offer uses it up: were it kept, the second opening below would show the
    // same three cards again and never ask the service.
    EXPECT_FALSE(loader->record->CurrentRandomedPerks.has_value());
    EXPECT_TRUE(Dialog().objectToToggle.Get()->ActiveSelf());
    EXPECT_FALSE(Dialog().miniLoader.Get()->ActiveSelf());
    // Each card goes before those already shown.
    EXPECT_EQ(OfferedKeys(), (std::vector<std::string>{"perks.c.name", "perks.b.name", "perks.a.name"}));
    EXPECT_EQ(Offered().size(), 3u);

    // Index 2 is the card of perks/a, the first one added. The tap answers this offer, so the
    // second opening starts with no stored offer and its row holds the new card alone.
    Tap(Cards(Dialog().perksSelector.Get())[2]);
    Open(ScreenTypes::PERK_SELECTION);
    EXPECT_EQ(perks->requests, 1);
    EXPECT_EQ(OfferedKeys(), (std::vector<std::string>{"perks.b.name"}));
}

TEST_F(PerkSelectionScreenTest, AnOfferNamingAPathTwiceShowsOneCardForOneOfferedPerk) {
    StartRun(0, {});
    Platform::ScopedLogCapture log;
    loader->record->CurrentRandomedPerks = std::vector<std::string>{"perks/a", "perks/b", "perks/a"};
    Open(ScreenTypes::PERK_SELECTION);
    // Cards are put in front one by one: a, then b before it. The second perks/a is skipped,
    // leaving b, a; had it replaced the first, the row would read a, b.
    EXPECT_EQ(OfferedKeys(), (std::vector<std::string>{"perks.b.name", "perks.a.name"}));
    EXPECT_EQ(Offered().size(), 2u);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "twice"));
}

TEST_F(PerkSelectionScreenTest, TakenPerksShowACardPerCopyAndTappingThemChoosesNothing) {
    StartRun(0, {});
    // Both copies are separate entities with one path. An offer merges a repeated path into one
    // card, but the taken row must not.
    Take("perks/a");
    Take("perks/a");
    perks->offer = {"perks/b", "perks/c"};
    Open(ScreenTypes::PERK_SELECTION);

    const auto taken = Cards(Dialog().takenPerks.Get());
    ASSERT_EQ(taken.size(), 2u);
    // "perks-a" is no shipped picture: the cards show the fallback, as the offered ones do.
    EXPECT_EQ(PictureId(taken[0]), "perk-unknown");
    EXPECT_EQ(PictureId(taken[1]), "perk-unknown");
    for (auto* card : taken) Tap(card);
    EXPECT_TRUE(choices.empty());
    // The only screen change recorded is the opening one, so a tap on a taken perk neither chooses
    // nor leaves the screen.
    EXPECT_TRUE(screens.size() == 1u && screens[0] == ScreenTypes::PERK_SELECTION);
}

TEST_F(PerkSelectionScreenTest, ATapChoosesOncePerOfferAndTheChosenPerkStaysEquippedOnTheHero) {
    StartRun(0, {});
    perks->offer = {"perks/a", "perks/b", "perks/c"};
    Open(ScreenTypes::PERK_SELECTION);
    // Held across the taps below, so the second and third taps land on cards of an offer that has
    // already been answered.
    const auto cards = Cards(Dialog().perksSelector.Get()); // c, b, a
    ASSERT_EQ(cards.size(), 3u);

    Tap(cards[1]);
    Tap(cards[1]);
    Tap(cards[0]);
    EXPECT_EQ(choices, (std::vector<std::string>{"perks/b"}));
    // The first entry is the opening. With level 0 and no units there is nothing to upgrade and no
    // new setting, so the choice leads to the bosses.
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[1], ScreenTypes::BOSS_SELECTION);
    EXPECT_TRUE(IsActive(boss));
    // The hide clip said "Hide": the content is gone, and the loader waits out of sight for the next
    // opening rather than over the next screen.
    EXPECT_FALSE(Dialog().objectToToggle.Get()->ActiveSelf());
    EXPECT_TRUE(Dialog().miniLoader.Get()->ActiveSelf());
    EXPECT_FALSE(Dialog().miniLoader.Get()->ActiveInHierarchy());

    // No perk is left on offer, the two refused ones included; the chosen one now counts as
    // equipped and its group belongs to the hero.
    EXPECT_TRUE(Offered().empty());
    const auto taken = Ecs::NodesOf<Brevane::PerkSelectionSystem::EquippedCampaignPerkNode>();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0]->GetEntity().ConfigPath, "perks/b");
    EXPECT_EQ(OstrumEcs::EcsGroupController::GetGroupOwner(*taken[0]->GetEntity().Get<Brevane::UnitGroupComponent>()),
              hero);
}

struct NextScreenCase {
    const char* name;
    std::vector<std::string> units;
    int32_t level;
    ScreenTypes next;
};

TEST_F(PerkSelectionScreenTest, TheNextScreenUpgradesAUnitElseShowsTheNewSettingElseTheBosses) {
    // The forest changes its setting at level 2: a choice at level 1 leads into it.
    const std::vector<NextScreenCase> cases = {
        {"an upgradable knight and a new setting", {"player", "units/knight"}, 1, ScreenTypes::UNITS_UPGRADE},
        {"a new setting only", {"player", "units/paladin"}, 1, ScreenTypes::NEW_LOCATION},
        {"neither", {"units/paladin"}, 0, ScreenTypes::BOSS_SELECTION},
        {"the hero's own entry is never upgraded", {"player"}, 0, ScreenTypes::BOSS_SELECTION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EntityPtr run = StartRun(c.level, c.units);
        screens.clear();
        Ecs::STUB()->SendEvent(Brevane::PerkSelectedEvent("perks/a"));
        ASSERT_EQ(screens.size(), 1u);
        EXPECT_EQ(screens[0], c.next);
        // Two runs at once would leave it open which one the next case reads.
        Ecs::RemoveEntity(run);
    }
}

// Content without the campaign scaling record: the perk choice's next screen is asked for, and the
// missing record is logged, not thrown out of the handler.
TEST(PerkSelectionWithoutScaling, AMissingScalingRecordIsLoggedAndNoUnitIsOfferedAnUpgrade) {
    // No fixture runs here, so the test resets the state itself, before and after; its entities
    // would otherwise outlive it.
    TestSupport::ResetGameState();
    TestSupport::StartGameRegistry();
    TestSupport::StartFixtureConfigs(std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "meta" /
                                     "perks-texts");
    EntityPtr run = Ecs::CreateEntity(std::string("Campaign"));
    run->Add<Brevane::ActualCampaignDataComponent>()->Units.push_back({"units/knight", "", 1, false});
    Platform::ScopedLogCapture log;
    EXPECT_FALSE(Brevane::PerkSelectionSystem::HasUpgradableUnits());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "campaign-scaling-config"));
    TestSupport::ResetGameState();
}

TEST_F(PerkSelectionScreenTest, ALocationOutsideTheHerosListIsNoNewSetting) {
    Platform::ScopedLogCapture log;
    // Level 1 in location 0 would lead into a new setting, as the next-screen cases show; here the
    // location is 5. The lookup must answer false and log instead of reading past the list.
    StartRun(1, {}, 5);
    EXPECT_FALSE(Brevane::PerkSelectionSystem::HasNewLocation());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "not among the hero's locations"));
}

TEST_F(PerkSelectionScreenTest, AnOfferWithNothingToShowGoesStraightOnToTheNextScreen) {
    // Both offers end with no card: one names nothing, the other a path without a record. A screen
    // waiting for a tap would then hold up the run, so it moves on by itself.
    for (const auto& offer : {std::vector<std::string>{}, std::vector<std::string>{"perks/missing"}}) {
        SCOPED_TRACE(offer.empty() ? "empty" : "missing record");
        const EntityPtr run = StartRun(0, {});
        Platform::ScopedLogCapture log;
        perks->offer = offer;
        screens.clear();
        Open(ScreenTypes::PERK_SELECTION);
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "the perk offer is empty"));
        EXPECT_EQ(screens, (std::vector<ScreenTypes>{ScreenTypes::PERK_SELECTION, ScreenTypes::BOSS_SELECTION}));
        EXPECT_TRUE(IsActive(boss));
        EXPECT_FALSE(IsActive(perkScreen.entity));
        EXPECT_FALSE(Dialog().objectToToggle.Get()->ActiveSelf());
        EXPECT_TRUE(Offered().empty());
        Ecs::RemoveEntity(run);
    }
}

TEST_F(PerkSelectionScreenTest, APerkLackingPictureRarityNameOrDescriptionGetsThoseFieldsEmpty) {
    Platform::ScopedLogCapture log;
    const EntityPtr bare = configs->CreateEntity("perks/bare");
    // The card data is built directly, without opening the screen. Each lacking part gives an
    // empty value and its own error, so one gap does not hide the others.
    const auto card = Brevane::PerkSelectionSystem::GetPerkElementData(bare, hero);
    EXPECT_EQ(card.SpriteId, "");
    EXPECT_EQ(card.Rarity, Brevane::Rarity::None);
    EXPECT_FALSE(card.PerkName.TranslationKey.has_value());
    EXPECT_FALSE(card.PerkDescription.TranslationKey.has_value());
    for (const char* what : {"has no picture", "has no rarity", "has no name", "nobody describes"})
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, what)) << what;

    // The counterpart: perks/b has a picture, a rarity and a name, so the empty values above come
    // from the record and not from the lookup.
    const auto full = Brevane::PerkSelectionSystem::GetPerkElementData(configs->CreateEntity("perks/b"), hero);
    EXPECT_EQ(full.SpriteId, "perks-b");
    EXPECT_EQ(full.Rarity, Brevane::Rarity::Rare);
    EXPECT_EQ(full.PerkName.TranslationKey, "perks.b.name");
}

} // namespace
} // namespace PerkScreensTest
