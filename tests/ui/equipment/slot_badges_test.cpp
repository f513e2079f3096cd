// The slot badges of the hero screen: new things of a slot's type plus one while the slot can be
// upgraded, set when the screen is made and kept current by gold, experience, equips, upgrades and
// new marks.
#include "tests/ui/equipment/equipment_screen_fixture.h"

#include "items/upgrade_slot_screen_system.h"
#include "meta/level_events.h"

namespace EquipmentScreenTest {
namespace {

using Brevane::EquipmentSlotType;

class SlotBadgesTest : public EquipmentScreenFixture {
protected:
    EntityPtr NewThing(const std::string& path) {
        EntityPtr thing = Give(path);
        thing->Add<Brevane::NewMarkComponent>();
        return thing;
    }
    void GoldChange(int64_t delta) { gold->SendEvent(Brevane::ChangeCountEvent(delta)); }
    // Every value the badge of the view took, from the first fill on.
    std::vector<int32_t>& Watch(EquipmentSlotType type, int32_t number = 0) {
        auto& seen = watched[static_cast<int>(type) * 10 + number];
        SlotView(type, number)
            ->badge.Get()
            ->OnValueUpdated.AddListener(
                [&seen](const Kolvent::UI::Badges::BadgeChangeInfo& info) { seen.push_back(info.NewValue); });
        return seen;
    }
    std::map<int, std::vector<int32_t>> watched;
};

TEST_F(SlotBadgesTest, GoldExactlyAtThePriceCountsAndUpgradingWithAllOfItTakesTheMarkAway) {
    SetCount(gold, 50);
    const EntityPtr head = Slot("slots/head", 1, 100);
    BuildScreen();
    EXPECT_EQ(Badge(EquipmentSlotType::HEAD), 1);

    Brevane::UpgradeSlotScreenSystem::UpgradeSlot(EquipmentSlotType::HEAD);
    EXPECT_EQ(head->Get<Brevane::LevelComponent>()->Level, 2);
    EXPECT_EQ(gold->Get<Brevane::CountComponent>()->Count, 0);
    EXPECT_EQ(Badge(EquipmentSlotType::HEAD), 0);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(SlotBadgesTest, AnUpgradeReadyAgainAtItsNewLevelTakesOneAndGivesItBack) {
    SetCount(gold, 130);
    Slot("slots/head", 1, 300);
    BuildScreen();
    ASSERT_EQ(Badge(EquipmentSlotType::HEAD), 1);
    auto& seen = Watch(EquipmentSlotType::HEAD);

    Brevane::UpgradeSlotScreenSystem::UpgradeSlot(EquipmentSlotType::HEAD);
    // The unequip at the old level takes it, the equip at the new level (250 of 300, 80 gold of 80)
    // gives it back.
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(Badge(EquipmentSlotType::HEAD), 1);
}

TEST_F(SlotBadgesTest, GoldRisingPastThePricesOfTwoReadySlotsMarksBothAndNotASlotThatIsNotReady) {
    Slot("slots/accessory", 1, 100);
    Slot("slots/armor", 1, 120);
    Slot("slots/head", 1, 99);
    BuildScreen();
    const auto accessory = [&] { return Badge(EquipmentSlotType::ACCESSORY); };
    const auto armor = [&] { return Badge(EquipmentSlotType::ARMOR); };

    GoldChange(100);
    EXPECT_EQ(gold->Get<Brevane::CountComponent>()->Count, 100);
    EXPECT_EQ(accessory(), 1);
    EXPECT_EQ(armor(), 1);
    EXPECT_EQ(Badge(EquipmentSlotType::HEAD), 0);

    GoldChange(-60); // 40: below both prices
    EXPECT_EQ(accessory(), 0);
    EXPECT_EQ(armor(), 0);
    GoldChange(5); // 45: still below
    EXPECT_EQ(accessory(), 0);
}

TEST_F(SlotBadgesTest, ExperienceReachingTheNextLevelMarksAnAffordableSlotOnly) {
    SetCount(gold, 60);
    const EntityPtr head = Slot("slots/head", 1, 90);
    const EntityPtr armor = Slot("slots/armor", 2, 200); // needs 250 and 80 gold
    BuildScreen();
    head->SendEvent(Brevane::ChangeExperienceEvent(10));
    EXPECT_EQ(Badge(EquipmentSlotType::HEAD), 1);
    head->SendEvent(Brevane::ChangeExperienceEvent(10)); // already ready
    EXPECT_EQ(Badge(EquipmentSlotType::HEAD), 1);
    armor->SendEvent(Brevane::ChangeExperienceEvent(60));
    EXPECT_EQ(Badge(EquipmentSlotType::ARMOR), 0);
}

TEST_F(SlotBadgesTest, TwoNewHeadThingsAndAnUpgradableHeadSlotGiveThreeAndLaterMarksMoveIt) {
    SetCount(gold, 50);
    const EntityPtr helmet = NewThing("things/helmet");
    NewThing("things/helmet");
    NewThing("things/ring");
    Slot("slots/head", 1, 100);
    Slot("slots/accessory", 1, 0);
    BuildScreen();
    EXPECT_EQ(Badge(EquipmentSlotType::HEAD), 3);
    EXPECT_EQ(Badge(EquipmentSlotType::ACCESSORY, 0), 1);
    EXPECT_EQ(Badge(EquipmentSlotType::ACCESSORY, 1), 1); // every view of the type shows the same

    helmet->Remove<Brevane::NewMarkComponent>();
    EXPECT_EQ(Badge(EquipmentSlotType::HEAD), 2);
    NewThing("things/helmet");
    EXPECT_EQ(Badge(EquipmentSlotType::HEAD), 3);
}

TEST_F(SlotBadgesTest, ASlotAtItsLastLevelIsNeverMarkedForAnUpgrade) {
    SetCount(gold, 1000);
    Slot("slots/head", 3, 500);
    BuildScreen();
    EXPECT_EQ(Badge(EquipmentSlotType::HEAD), 0);
    GoldChange(-1000);
    GoldChange(1000);
    EXPECT_EQ(Badge(EquipmentSlotType::HEAD), 0);
}

TEST_F(SlotBadgesTest, WithoutAHeroScreenTheBadgeHandlersDoNothing) {
    SetCount(gold, 100);
    const EntityPtr head = Slot("slots/head", 1, 100);
    GoldChange(10);
    head->SendEvent(Brevane::UnequipEvent());
    head->SendEvent(Brevane::EquipEvent(user->GetShared<Brevane::UserGroupComponent>()));
    NewThing("things/helmet");
    EXPECT_TRUE(errors.empty());
    BuildScreen();
    EXPECT_EQ(Badge(EquipmentSlotType::HEAD), 2);
}

} // namespace
} // namespace EquipmentScreenTest
