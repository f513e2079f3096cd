// Settling the pending rewards: each item group keeps its best new item (at a rarer one's rarity
// when there is one), the rest feeds the slot item, currencies and experience reach the player,
// and nothing is left pending. Also the direct disintegration of one item.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "items/disintegration_system.h"
#include "items/economy_components.h"
#include "tests/items/items_fixture.h"

namespace ItemsTest {
namespace {

// The fixture's slot items stand at level 2 with 130 experience of the stages 0, 100, 250, 500;
// the weapons of group "w" yield 10 (Common), 20 (Rare) or 40 (Epic) a level, "v" 1 a level.
class Disintegration : public ItemsFixture {
protected:
    // The two slot items are owned before any reward exists. Tests that run several scenarios call
    // this again by hand to start from fresh ones.
    void SetUp() override {
        ItemsFixture::SetUp();
        weaponSlot = Own("items/slots/weapon", std::nullopt, true);
        armorSlot = Own("items/slots/armor", std::nullopt, true);
    }
    // The weapons the hero's group holds now, in member order: path, level, worn.
    std::vector<std::tuple<std::string, int32_t, bool>> Weapons() const {
        std::vector<std::tuple<std::string, int32_t, bool>> out;
        for (const EntityPtr& m : OstrumEcs::EcsGroupController::MembersOf(*HeroGroup()))
            if (m->Has<EquipmentComponent>())
                out.emplace_back(*m->ConfigPath, Level(m), m->Has<EquippedComponent>());
        return out;
    }
    // The weapon slot receives the experience. The armor slot is the control that must not move
    // when only weapons are settled.
    EntityPtr weaponSlot, armorSlot;
};

using Held = std::vector<std::tuple<std::string, int32_t, bool>>;
// The first three share item group "w" and differ in rarity, so they compete for one place. The
// last belongs to "v" and does not compete with them.
const std::string COMMON = "items/weapons/w-common", RARE = "items/weapons/w-rare", EPIC = "items/weapons/w-epic",
                  OTHER = "items/weapons/v-common";

TEST_F(Disintegration, EachGroupKeepsItsBestNewItemAndFeedsTheSlotWithTheRest) {
    struct Case {
        const char* what;
        std::function<void(Disintegration&)> before; // what the player owns and wears
        std::vector<std::pair<std::string, int32_t>> rewards;
        Held after;
        // The slot's gain is counted on top of the 130 it starts with, the hero's from zero.
        int64_t slotGain, heroGain;
    };
    // The gains follow from level times yield: a Common at 3 gives 3 * 10 = 30, an Epic at 2 gives
    // 2 * 40 = 80. In the third case the worn Epic of level 4 brings the slot 40 and the hero 40,
    // not the 4 * 40 = 160 of its own record.
    const std::vector<Case> cases{
        {"two new, none owned, no weapon worn: the higher is kept and worn", [](Disintegration&) {},
         {{COMMON, 3}, {RARE, 5}}, {{RARE, 5, true}}, 30, 0},
        {"a rarer lower new item lends its rarity and is taken apart", [](Disintegration&) {},
         {{COMMON, 5}, {EPIC, 2}}, {{EPIC, 5, true}}, 80, 0},
        {"a higher new item replaces the worn one and takes its rarity",
         [](Disintegration& t) { t.Own(EPIC, 4, true); }, {{COMMON, 6}}, {{EPIC, 6, true}}, 40, 40},
        {"an owned item of a higher level keeps its place",
         [](Disintegration& t) {
             // The level 7 weapon is not worn, and the one of group "v" holds the weapon slot.
             // That is the difference from the last case, where the free slot lets the lower new
             // item stay.
             t.Own(COMMON, 7);
             t.Own(OTHER, 1, true);
         },
         {{COMMON, 5}}, {{COMMON, 7, false}, {OTHER, 1, true}}, 50, 0},
        {"with no weapon worn a lower new item is still kept and worn",
         [](Disintegration& t) { t.Own(COMMON, 7); }, {{COMMON, 5}}, {{COMMON, 7, false}, {COMMON, 5, true}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest has already set the fixture up once. Each case starts over with its own registry
        // and takes it down at the end of the loop, so checks in between must not return early.
        SetUp();
        c.before(*this);
        for (const auto& [path, level] : c.rewards) Reward(path, level);
        DisintegrationSystem::SettlePendingRewards();
        // Compares paths, levels, the worn mark and the member order in one go. A kept item that
        // took over a rarity shows the rarer item's path with its own level.
        EXPECT_EQ(Weapons(), c.after);
        EXPECT_EQ(Exp(weaponSlot), 130 + c.slotGain);
        EXPECT_EQ(Exp(hero), c.heroGain);
        EXPECT_EQ(Exp(armorSlot), 130);
        EXPECT_TRUE(Ecs::NodesOf<Nodes::RewardSystem_RewardItemNode>().empty());
        // One per settlement, however many rewards it held: the first three cases cannot tell per
        // item from per call otherwise.
        EXPECT_EQ(GivenRecorder::given, 1);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
        TearDown();
    }
}

TEST_F(Disintegration, OfTwoEqualNewItemsTheLaterIsKept) {
    // Same path and level, so nothing but the order of arrival can decide. The loser feeds 3 * 10
    // = 30 to the slot, which makes 160.
    EntityPtr first = Reward(COMMON, 3);
    EntityPtr second = Reward(COMMON, 3);
    DisintegrationSystem::SettlePendingRewards();
    EXPECT_FALSE(first->IsRegistered());
    ASSERT_TRUE(second->IsRegistered());
    EXPECT_TRUE(second->Has<EquippedComponent>());
    EXPECT_FALSE(second->Has<RewardComponent>());
    EXPECT_EQ(Exp(weaponSlot), 160);
}

TEST_F(Disintegration, BlocksShowTheSlotsProgressAndTheirElementsInOrder) {
    Own(EPIC, 4, true);
    Reward(COMMON, 6);
    Reward("items/weapons/a-common", 2);
    // Builds the plan without a settlement, so the data can be checked as a card would show it
    // beforehand.
    const DisintegrationPlan upgrade = DisintegrationSystem::BuildBlocks();
    ASSERT_EQ(upgrade.Blocks.size(), 2u);
    const DisintegrationBlockData& block = upgrade.Blocks[0];
    EXPECT_EQ(block.SlotType, EquipmentSlotType::WEAPON);
    // Level 2 begins at 100 of the stages 0, 100, 250, 500. The card counts within the level: 130
    // - 100 = 30 gained, of 250 - 100 = 150 needed.
    EXPECT_EQ(std::tie(block.Level, block.Exp, block.ExpToLevel), std::make_tuple(2, int64_t{30}, int64_t{150}));
    ASSERT_EQ(block.DisintegrationElementsData.size(), 2u);
    const DisintegrationElementData& owned = block.DisintegrationElementsData[0];
    const DisintegrationElementData& kept = block.DisintegrationElementsData[1];
    EXPECT_EQ(owned.ItemEntity->ConfigPath, EPIC);
    EXPECT_TRUE(owned.IsEquipped && owned.IsRarityExtraction && !owned.IsInBag);
    EXPECT_EQ(owned.DisintegrationExp, 160) << "its own record at its level, as the card shows";
    // The kept item takes the place of an owned one of its group, so it counts as upgraded and not
    // as new. The armor below has no owned rival and is new.
    EXPECT_TRUE(kept.IsUpgraded && kept.WillBeEquipped && !kept.IsNew && !kept.IsRarityExtraction);
    EXPECT_EQ(kept.RewardUIData.Level, 6);
    EXPECT_EQ(upgrade.Blocks[1].SlotType, EquipmentSlotType::ARMOR);
    EXPECT_TRUE(upgrade.Blocks[1].DisintegrationElementsData[0].IsNew);
    EXPECT_TRUE(errors.empty());

    // Groups by key, then by level; the group's rarer item lends its rarity to the kept one.
    SetUp();
    Reward(COMMON, 2);
    Reward(OTHER, 9);
    Reward(RARE, 1);
    Reward(COMMON, 5);
    // The plan outlives the settlement. It holds the entities themselves, so the paths of items
    // already taken apart can still be read below.
    const DisintegrationPlan plan = DisintegrationSystem::SettlePendingRewards();
    ASSERT_EQ(plan.Blocks.size(), 1u);
    std::vector<std::tuple<std::string, int32_t, bool, bool, bool>> order; // path, level, new, worn, extracted
    for (const DisintegrationElementData& e : plan.Blocks[0].DisintegrationElementsData)
        order.emplace_back(*e.ItemEntity->ConfigPath, e.RewardUIData.Level, e.IsNew, e.WillBeEquipped, e.IsRarityExtraction);
    // Group "v" comes before "w" although its item arrived second, and within "w" the levels rise
    // 1, 2, 5. The flags mark the level 1 Rare as the lender and the level 5 Common as the item
    // that is kept and worn.
    EXPECT_EQ(order, (std::vector<std::tuple<std::string, int32_t, bool, bool, bool>>{
                         {OTHER, 9, true, false, false},
                         {RARE, 1, false, false, true},
                         {COMMON, 2, false, false, false},
                         {COMMON, 5, true, true, false}}));
    EXPECT_EQ(Weapons(), (Held{{OTHER, 9, false}, {RARE, 5, true}})) << "the first group met takes the free slot";
    // The Rare gives 1 * 20 and the lower Common 2 * 10. The two kept items give nothing.
    EXPECT_EQ(Exp(weaponSlot), 130 + 20 + 20);
}

TEST_F(Disintegration, CurrenciesAndExperienceReachThePlayerAndNothingStaysPending) {
    // An owned stack makes the rewarded gold merge, 100 + 30 = 130, and the reward entity
    // disappears.
    EntityPtr purse = Own("items/gold", std::nullopt, false, 100);
    EntityPtr gold = Reward("items/gold", std::nullopt, 30);
    EntityPtr experience = Reward("items/experience", std::nullopt, 40);
    EntityPtr chest = Reward("items/chest");
    EntityPtr head = Reward("items/weapons/h-common", 2); // no slot item of its type
    EntityPtr stray = Reward("items/neither");
    const DisintegrationPlan plan = DisintegrationSystem::SettlePendingRewards();

    EXPECT_EQ(Count(purse), 130);
    EXPECT_FALSE(gold->IsRegistered());
    EXPECT_FALSE(experience->IsRegistered());
    // The 40 go to the user and to the hero in full; they are not split between them.
    EXPECT_EQ(Exp(user), 40);
    EXPECT_EQ(Exp(hero), 40);
    EXPECT_TRUE(plan.Blocks.empty());
    // Chest, head and stray are left, in the order they were rewarded. Gold and experience are not
    // listed.
    ASSERT_EQ(plan.OtherRewards.size(), 3u);
    EXPECT_EQ(plan.OtherRewards[0].first, chest);
    EXPECT_EQ(plan.OtherRewards[0].second.Level, 0) << "a chest's card shows no level";
    EXPECT_EQ(plan.OtherRewards[1].second.Level, 2);
    EXPECT_TRUE(InUserGroup(chest));
    EXPECT_TRUE(InHeroGroup(head));
    EXPECT_FALSE(head->Has<EquippedComponent>());
    // Belonging to neither group, it is given to nobody, yet its pending mark goes like the
    // others'.
    EXPECT_FALSE(stray->Has<UserGroupComponent>() || stray->Has<UnitGroupComponent>());
    EXPECT_TRUE(Ecs::NodesOf<Nodes::RewardSystem_RewardItemNode>().empty());
    EXPECT_EQ(GivenRecorder::given, 1);
}

// The first gold of the player joins the user's group as the stack itself; it is handed over and
// must not stay pending, or the next settlement would give it again.
TEST_F(Disintegration, TheFirstGoldOfThePlayerIsNoLongerPending) {
    EntityPtr gold = Reward("items/gold", std::nullopt, 30);
    DisintegrationSystem::SettlePendingRewards();
    ASSERT_TRUE(InUserGroup(gold));
    EXPECT_FALSE(gold->Has<RewardComponent>());
    // Nothing new was rewarded, so the count stays at 30. Gold still pending would be added again.
    DisintegrationSystem::SettlePendingRewards();
    EXPECT_EQ(Count(gold), 30);
}

TEST_F(Disintegration, ARecordWithoutAnItemGroupIsAGroupOfItsOwn) {
    const std::string unlisted = "items/weapons/u-common";
    // Without a listed group the two items of one path still compete with each other: the lower is
    // taken apart for 1 * 10, the higher is kept.
    EntityPtr low = Reward(unlisted, 1);
    EntityPtr high = Reward(unlisted, 2);
    EntityPtr listed = Reward(COMMON, 1);
    DisintegrationSystem::SettlePendingRewards();
    EXPECT_FALSE(low->IsRegistered());
    EXPECT_TRUE(InHeroGroup(high));
    EXPECT_TRUE(InHeroGroup(listed)) << "a group of its own, not the one of the path it stands beside";
    EXPECT_EQ(Exp(weaponSlot), 140);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find(unlisted), std::string::npos) << errors[0];
}

TEST_F(Disintegration, WithoutTheSelectedHeroExperienceAndUnitItemsStayPending) {
    // Experience and items of the hero's group now have no receiver. They must stay pending
    // instead of being lost.
    hero->RemoveIfPresent<SelectedComponent>();
    EntityPtr experience = Reward("items/experience", std::nullopt, 40);
    EntityPtr head = Reward("items/weapons/h-common", 1);
    EntityPtr kept = Reward(COMMON, 5);
    EntityPtr lender = Reward(EPIC, 2);
    DisintegrationSystem::SettlePendingRewards();
    for (const EntityPtr& e : {experience, head, kept}) {
        EXPECT_TRUE(e->IsRegistered());
        EXPECT_TRUE(e->Has<RewardComponent>());
    }
    // Even the user's share is held back, so that the reward can later be given whole.
    EXPECT_EQ(Exp(user), 0);
    EXPECT_FALSE(lender->IsRegistered()) << "taken apart all the same";
    // Feeding the slot item needs no hero: the Epic of level 2 adds 2 * 40 = 80 to the 130.
    EXPECT_EQ(Exp(weaponSlot), 210);
    int epics = 0;
    // The kept item would have become an Epic of level 5. As it could not be handed over, no
    // entity with that path may remain in the registry.
    for (const auto& node : Ecs::NodesOf<Nodes::EquipmentSystem_EquipableNode>())
        epics += node->GetEntity().ConfigPath == EPIC ? 1 : 0;
    EXPECT_EQ(epics, 0) << "no stand-in is left behind";
    EXPECT_EQ(errors.size(), 4u);
}

TEST_F(Disintegration, ADirectlyDisintegratedItemFeedsTheUsersItemOfItsSlotType) {
    EntityPtr weapon = Own(COMMON, 2);
    weapon->SendEvent(DisintegrateItemEvent{});
    // This path does not use the weapon's own yield, which would be 2 * 10 = 20.
    EXPECT_EQ(Exp(weaponSlot), 130 + 14) << "the slot item's own list at the item's level";
    EXPECT_FALSE(weapon->IsRegistered());
    EXPECT_TRUE(errors.empty());

    // A level past the slot item's list is refused, logged, and changes nothing.
    EntityPtr high = Own(COMMON, 3);
    // The refusal has to come before anything is changed: the item keeps its registration and its
    // group, and the slot stays at 144.
    high->SendEvent(DisintegrateItemEvent{});
    EXPECT_TRUE(high->IsRegistered());
    EXPECT_TRUE(InHeroGroup(high));
    EXPECT_EQ(Exp(weaponSlot), 144);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("level 3"), std::string::npos) << errors[0];
}

} // namespace
} // namespace ItemsTest
