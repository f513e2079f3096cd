// The hero screen: what it shows on opening, paging through the market order, a locked hero and
// its purchase, the slots and the skill list, selecting, and leaving with another hero chosen.
#include "services/cloud/client_cloud_saving.h"
#include "tests/ui/equipment/equipment_screen_fixture.h"

#include "presentation/description_components.h"
#include "skills/kinds/auto_attack_components.h"
#include "skills/skill_components.h"

namespace EquipmentScreenTest {
namespace {

using Brevane::EquipmentSlotType;

class EquipmentScreenTest : public EquipmentScreenFixture {
protected:
    // A skill in the hero's skills group, equipped at the slot number.
    EntityPtr Skill(const EntityPtr& hero, const std::string& name, int32_t slotNumber,
                    bool autoAttack = false) {
        // The skill is assembled by hand, not from a config record, so each test controls exactly
        // its name, slot number and kind.
        EntityPtr skill = Ecs::CreateEntity(name);
        skill->Add<Brevane::SkillComponent>();
        skill->Add<Brevane::NameComponent>()->NameKey = name;
        skill->Add<Brevane::SpriteComponent>()->SpriteId = "skills-novice-hot";
        if (autoAttack) skill->Add<Brevane::AutoAttackSkillComponent>();
        // The same group component goes onto the skill and into its equipped component, so both
        // tie it to this hero and not to another one.
        const auto group = hero->Get<Brevane::SkillsGroupComponent>()->CloneAsChildOf();
        skill->AddComponent(group);
        skill->AddComponent(
            std::make_shared<Brevane::EquippedComponent>(EquipmentSlotType::SKILL, slotNumber, group));
        return skill;
    }
    std::vector<std::string> SkillNames() const {
        std::vector<std::string> out;
        // Inactive children are skipped, because a row that is switched off isn't visible to the
        // player. The names come back in child order, which lets a test check sorting as well as
        // content.
        for (Platform::SceneObject* child : View().skillsList.Get()->container.Get()->Children())
            if (child->ActiveSelf())
                out.push_back(
                    Key(child->GetBehaviour<Brevane::UI::PerkSelectionElement>()->perkNameText.Get()));
        return out;
    }
};

TEST_F(EquipmentScreenTest,
       OpeningFromTheMenuShowsTheSelectedHeroWithItsStatsSkillsAndADisabledSelectButton) {
    // The skills are created with slot numbers 2, 0 and 1 on purpose: a list that kept creation
    // order would show late before early and fail the check below.
    Skill(first, "skills.late", 2);
    Skill(first, "skills.attack", 0, true);
    Skill(first, "skills.early", 1);
    BuildScreen();
    // Building alone must leave the screen hidden; only the change screen event brings it up.
    EXPECT_FALSE(Shown());

    Open();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(ShownPath(), "heroes/first");
    auto* select = View().selectButton.Get();
    EXPECT_TRUE(select->GetSceneObject()->ActiveSelf());
    // The button stays visible for the hero already selected but can't be pressed, and its text
    // tells why.
    EXPECT_FALSE(select->interactable);
    EXPECT_EQ(Key(View().selectButtonText.Get()), "equipment.hero-selected");
    EXPECT_FALSE(View().buyButton.Get()->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Literal(View().levelText.Get()), "2");
    // Level 2 spans stages 150 to 250; the hero holds 160.
    EXPECT_EQ(Literal(View().expText.Get()), "10/100");
    EXPECT_FLOAT_EQ(View().expBar.Get()->FillAmount(), 0.1f);
    EXPECT_EQ(Key(View().heroNameText.Get()), "heroes.first.name");
    EXPECT_EQ(Key(View().heroDescriptionText.Get()), "heroes.first.description");
    EXPECT_EQ(View().portrait.Get()->image.Get()->SpriteId(), "portrait-unknown");
    // Auto attacks are left out; the rest stand in slot order.
    EXPECT_EQ(SkillNames(), (std::vector<std::string>{"skills.early", "skills.late"}));

    // An assert is used because the lines below index into the list up to 5, which would be out of
    // range if it were shorter.
    ASSERT_EQ(View().statLines.size(), 6u);
    const auto tooltip = [&](std::size_t i) { return View().statLines[i].Get()->tooltip.Get(); };
    EXPECT_EQ(tooltip(0)->title.TranslationKey, "names.stats.party-damage");
    ASSERT_TRUE(tooltip(0)->description.Parameters);
    // std::get throws when the variant holds another type, so this also proves that the damage
    // value is passed as ready text while the health value below is passed as a number.
    EXPECT_EQ(std::get<std::string>(tooltip(0)->description.Parameters->front()), "1.3");
    EXPECT_EQ(tooltip(2)->description.TranslationKey, "description.stats.health");
    EXPECT_DOUBLE_EQ(std::get<double>(tooltip(2)->description.Parameters->at(1)), 3.0);
    EXPECT_EQ(tooltip(3)->title.TranslationKey, "names.stats.spell-power");
    EXPECT_EQ(tooltip(5)->title.TranslationKey, "names.stats.crit");
    EXPECT_EQ(Key(View().statLines[4].Get()->statValue.Get()), "equipment.stats.percent");
    EXPECT_TRUE(errors.empty());
}

// One row is one step: open on the hero from, page once, and expect the hero to. The two flags
// describe the arrows after the step, so they belong to the hero arrived at, not the one left.
struct PagingCase {
    const char* name;
    const char* from;
    bool forward;
    const char* to;
    bool leftInteractive, rightInteractive;
};

class EquipmentPagingTest : public EquipmentScreenTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(EquipmentPagingTest, PagesThroughTheMarketOrderAndWrapsAtBothEnds) {
    const PagingCase& c = GetParam();
    BuildScreen();
    Open(std::string(c.from));
    // The start is asserted first. Otherwise a path that failed to open and fell back to another
    // hero could still seem to page correctly.
    ASSERT_EQ(ShownPath(), c.from);
    Page(c.forward);
    EXPECT_EQ(ShownPath(), c.to);
    // An arrow is off when the hero shown stands at that end. On heroes/second both are on; on
    // heroes/third the right one is off, although a page event sent from there still wraps.
    EXPECT_EQ(View().leftArrow.Get()->interactable, c.leftInteractive);
    EXPECT_EQ(View().rightArrow.Get()->interactable, c.rightInteractive);
}

// The four rows cover both directions from both ends of an order of three. The name function
// builds the test names, which GoogleTest requires to be unique and limited to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Orders, EquipmentPagingTest,
    ::testing::Values(PagingCase{"FirstForward", "heroes/first", true, "heroes/second", true, true},
                      PagingCase{"FirstBackWraps", "heroes/first", false, "heroes/third", true, false},
                      PagingCase{"LastForwardWraps", "heroes/third", true, "heroes/first", false, true},
                      PagingCase{"LastBack", "heroes/third", false, "heroes/second", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EquipmentScreenTest, TheArrowsAreOffAtTheEndsOfTheOrder) {
    BuildScreen();
    // No path is given, so the screen falls back to the selected hero, which stands first in the
    // order.
    Open();
    EXPECT_FALSE(View().leftArrow.Get()->interactable);
    EXPECT_TRUE(View().rightArrow.Get()->interactable);
    Page(false); // sent there anyway, it wraps
    EXPECT_EQ(ShownPath(), "heroes/third");
    EXPECT_FALSE(View().rightArrow.Get()->interactable);
}

TEST_F(EquipmentScreenTest, ALockedHeroShowsItsPriceAndATappedSlotOnlyNudgesTheBuyButton) {
    // A real slot item stands behind the HEAD view, so the missing panel request below is due to
    // the hero's lock and not to an empty slot.
    Slot("slots/head", 1, 0);
    BuildScreen();
    Open(std::string("heroes/second"));
    auto* buy = View().buyButton.Get();
    EXPECT_TRUE(buy->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(View().selectButton.Get()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(buy->interactable);
    // The price is wrapped in a red tag while the player holds fewer than 150 crystals; once it
    // can be paid, the plain number remains.
    EXPECT_EQ(Literal(View().buyButtonText.Get()), "<color=red>150</color><sprite name=hard>");

    SlotView(EquipmentSlotType::HEAD, 0)->OnPointerClick({});
    EXPECT_TRUE(View().animator.Get()->IsTriggerSet("BuyButton"));
    EXPECT_TRUE(slotRequests.empty());

    // Setting the count sends no event, so paging away and back is what refills the price. Holding
    // 150 against a price of 150 also checks that an exact amount is enough.
    SetCount(crystals, 150);
    Page(true);
    Page(false);
    EXPECT_TRUE(buy->interactable);
    EXPECT_EQ(Literal(View().buyButtonText.Get()), "150<sprite name=hard>");
}

TEST_F(EquipmentScreenTest, AnUnlockedHerosSlotOpensTheSlotPanelForThatSlotAndHero) {
    // Two items of the same record are needed to fill both accessory slots. Tapping number 1 then
    // shows that the request carries the tapped slot and not simply the first of its type.
    Slot("slots/accessory", 1, 0);
    Slot("slots/accessory", 1, 0);
    BuildScreen();
    Open();
    SlotView(EquipmentSlotType::ACCESSORY, 1)->OnPointerClick({});
    ASSERT_EQ(slotRequests.size(), 1u);
    EXPECT_EQ(slotRequests[0].Slot, (Brevane::Slot{EquipmentSlotType::ACCESSORY, 1}));
    EXPECT_EQ(slotRequests[0].SelectedHero, "heroes/first");
}

TEST_F(EquipmentScreenTest, BuyingTheSecondHeroPaysUnlocksReportsOnceAndStaysOnIt) {
    SetCount(crystals, 200);
    // The fixture doesn't install cloud saving, so tests of a purchase provide it themselves,
    // before the buy button is clicked.
    Brevane::Injection::CLOUD_SAVING = std::make_shared<Brevane::ClientCloudSaving>();
    BuildScreen();
    Open(std::string("heroes/second"));
    View().buyButton.Get()->Click();

    // 200 crystals less the price of 150 leave 50, so the hero was charged exactly once.
    EXPECT_EQ(crystals->Get<Brevane::CountComponent>()->Count, 50);
    EXPECT_FALSE(second->Has<Brevane::HeroLockedComponent>());
    EXPECT_EQ(unlocked, (std::vector<std::string>{"heroes/second"}));
    EXPECT_EQ(analytics->boughtHeroes, (std::vector<std::string>{"heroes/second"}));
    // The summary holds the hero's path without its heroes/ folder, after a comma.
    EXPECT_EQ(Brevane::Injection::CLOUD_SAVING->CloudSaveData().Heroes, ",second") << "the summary keeps the hero";
    EXPECT_EQ(ShownPath(), "heroes/second");
    EXPECT_TRUE(View().selectButton.Get()->GetSceneObject()->ActiveSelf());
    // Buying unlocks the hero but doesn't select it: the select button takes the place of the buy
    // button and waits for a click of its own.
    EXPECT_TRUE(View().selectButton.Get()->interactable);
    EXPECT_EQ(Key(View().selectButtonText.Get()), "equipment.select-hero");
    EXPECT_FALSE(View().buyButton.Get()->GetSceneObject()->ActiveSelf());
    // Input must be free again once the purchase is over, or the player would be stuck on the
    // screen.
    EXPECT_FALSE(View().inputBlock.Get()->ActiveSelf());
}

TEST_F(EquipmentScreenTest, APriceInACurrencyThePlayerLacksChargesNothingAndKeepsTheHeroLocked) {
    // The player has plenty of crystals, so the purchase can fail only on the part of the price in
    // the other currency.
    SetCount(crystals, 500);
    Brevane::Injection::CLOUD_SAVING = std::make_shared<Brevane::ClientCloudSaving>();
    BuildScreen();
    Open(std::string("heroes/third"));
    EXPECT_TRUE(View().buyButton.Get()->interactable); // only the first entry is tested
    View().buyButton.Get()->Click();

    // The price is all or nothing: although the crystals would cover their part, none are taken
    // when another part can't be paid. The unlock, the cloud summary and the analytics report are
    // held back too.
    EXPECT_EQ(crystals->Get<Brevane::CountComponent>()->Count, 500);
    EXPECT_TRUE(third->Has<Brevane::HeroLockedComponent>());
    EXPECT_TRUE(unlocked.empty());
    EXPECT_EQ(Brevane::Injection::CLOUD_SAVING->CloudSaveData().Heroes, "");
    EXPECT_TRUE(analytics->boughtHeroes.empty());
    EXPECT_TRUE(View().buyButton.Get()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(View().selectButton.Get()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(View().inputBlock.Get()->ActiveSelf());
    // The refusal is logged once; a second line would mean the failure was handled twice.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(EquipmentScreenTest, TwoAccessorySlotsAndOneWornAccessoryShowItOnceAndClearTheOther) {
    Slot("slots/accessory", 1, 0);
    Slot("slots/accessory", 1, 0);
    Wear(first, "things/ring");
    BuildScreen();
    Open();
    EXPECT_TRUE(CardShown(EquipmentSlotType::ACCESSORY, 0));
    EXPECT_FALSE(CardShown(EquipmentSlotType::ACCESSORY, 1));
    // No slot item stands behind the HEAD view: it is cleared as well.
    EXPECT_FALSE(CardShown(EquipmentSlotType::HEAD, 0));
    // The ring's picture is not among the screen's icons: the card shows the fallback.
    EXPECT_EQ(CardPicture(EquipmentSlotType::ACCESSORY, 0), "item-unknown");
    // The missing picture is an error but doesn't hide the card. The line has to name the sprite,
    // so that whoever reads the log can find the item.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("item-ring"), std::string::npos) << errors[0];

    // The amulet is put on while the screen is open, and paging away and back fills the cards
    // again. With two worn accessories for two slots, neither card stays empty.
    Wear(first, "things/amulet");
    Page(true);
    Page(false);
    EXPECT_TRUE(CardShown(EquipmentSlotType::ACCESSORY, 0));
    EXPECT_TRUE(CardShown(EquipmentSlotType::ACCESSORY, 1));
}

TEST_F(EquipmentScreenTest, SelectingAHeroRefillsTheScreenAtOnceWithThatHeroSelected) {
    // The lock is removed directly, so no purchase takes part and only selecting is tested.
    second->Remove<Brevane::HeroLockedComponent>();
    BuildScreen();
    Open(std::string("heroes/second"));
    EXPECT_TRUE(View().selectButton.Get()->interactable);
    View().selectButton.Get()->Click();

    // Both heroes are checked because selection has to move: leaving the mark on the first would
    // give the player two selected heroes.
    EXPECT_TRUE(second->Has<Brevane::SelectedComponent>());
    EXPECT_FALSE(first->Has<Brevane::SelectedComponent>());
    EXPECT_EQ(ShownPath(), "heroes/second");
    EXPECT_FALSE(View().selectButton.Get()->interactable);
    EXPECT_EQ(Key(View().selectButtonText.Get()), "equipment.hero-selected");
}

TEST_F(EquipmentScreenTest, LeavingWithAnotherHeroChosenHandsItTheUnitItemsAndEquipsItsBuild) {
    second->Remove<Brevane::HeroLockedComponent>();
    // The ring is worn while the amulet is merely owned, so the test can tell moving an item from
    // equipping it.
    const EntityPtr ring = Wear(first, "things/ring");
    const EntityPtr amulet = Wear(first, "things/amulet", false);
    // The stored build of the second hero names only the ring. After the handover this list
    // decides what is worn.
    saver->builds = std::map<std::string, std::vector<std::string>>{{"heroes/second", {"things/ring"}}};
    BuildScreen();
    Open();
    Page(true);
    View().selectButton.Get()->Click();
    // Coming back to the hero screen (a slot panel closing) is no leaving.
    Open(std::string("heroes/second"));
    // Selecting alone moves nothing. The items stay with the first hero until the screen is left,
    // so a player can change their mind without items going back and forth.
    EXPECT_TRUE(InGroupOf(ring, first));

    // Leaving compares the selected hero with the earlier one and hands over both items. The build
    // then equips the ring, and the amulet arrives unequipped because the build doesn't list it.
    Leave();
    EXPECT_TRUE(InGroupOf(ring, second));
    EXPECT_TRUE(InGroupOf(amulet, second));
    EXPECT_TRUE(ring->Has<Brevane::EquippedComponent>());
    EXPECT_FALSE(amulet->Has<Brevane::EquippedComponent>());
    EXPECT_FALSE(Shown());
}

TEST_F(EquipmentScreenTest, LeavingWithTheSameHeroMovesNothing) {
    const EntityPtr ring = Wear(first, "things/ring");
    BuildScreen();
    Open();
    // Paging only changes which hero is shown. The first stays selected, so leaving from the
    // second hero's page must not count as a change.
    Page(true);
    Leave();
    EXPECT_TRUE(InGroupOf(ring, first));
    EXPECT_TRUE(ring->Has<Brevane::EquippedComponent>());
    // The group check alone would miss items that were taken away and given back; the counter
    // shows that no take event passed at all.
    EXPECT_EQ(takes, 0);
}

TEST_F(EquipmentScreenTest, BadRequestsAreLoggedAndTheScreenStillShows) {
    BuildScreen();
    Open(std::string("heroes/nobody"));
    EXPECT_TRUE(Shown());
    // An unknown path falls back to the selected hero, so the player never faces an empty screen.
    EXPECT_EQ(ShownPath(), "heroes/first");
    ASSERT_EQ(errors.size(), 1u);

    // A gap in the order: paging to it keeps the hero.
    second->Remove<Brevane::HeroMarketOrderComponent>();
    // The order now has a hole between the first and the third hero. Paging forward finds no hero
    // there, logs it and stays put, instead of skipping on to the third.
    Page(true);
    EXPECT_EQ(ShownPath(), "heroes/first");
    EXPECT_EQ(errors.size(), 2u);

    // A hero without a narrative text shows none.
    first->Get<Brevane::DescriptionComponent>()->Descriptions.clear();
    // Going back from the first hero wraps to the third, and going forward wraps to the first
    // again. This refills the first hero's page without touching the gap.
    Page(false);
    Page(true);
    EXPECT_EQ(Key(View().heroDescriptionText.Get()), "");
    EXPECT_TRUE(Shown());
    // The list runs through the whole test: one error for the unknown hero, one for the gap and
    // one for the missing text. The two wrapping pages add none of their own.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[2].find("no narrative description"), std::string::npos) << errors[2];
}

} // namespace
} // namespace EquipmentScreenTest
