// Awarded things reach the owner their kind belongs to, the query answers the same way, heroes
// wear one item per slot type, and the local equipment service equips the player's items.
#include <string>
#include <vector>

#include "interfaces/api/game_apis.h"
#include "battle/end_battle_system.h"
#include "items/client_equipment_api.h"
#include "items/item_types.h"
#include "items/item_utils.h"
#include "meta/progression_stat_components.h"
#include "tests/items/items_fixture.h"

namespace ItemsTest {
namespace {

using AutoGive = ItemsFixture;

// Each case makes a fresh thing, asks the query first and only then sends the award, so the answer
// is checked against where the thing really lands. The entities outlive their loop turn, which the
// counted award at the end relies on.
TEST_F(AutoGive, EachKindGoesToItsOwnerAndTheQueryNamesIt) {
    enum class Who { None, User, Hero };
    struct Case {
        const char* path;
        bool inUser, inHero;
        Who answer;
    };
    // The flags and the answer are separate because they can differ: "items/both" joins the user's
    // group and the hero's, yet the query has room for one owner.
    const std::vector<Case> cases{
        {"items/gold", true, false, Who::User},
        {"items/weapons/w-common", false, true, Who::Hero},
        {"items/both", true, true, Who::Hero}, // the hero's answer stands
        {"items/neither", false, false, Who::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EntityPtr thing = Make(c.path);
        GetAutoEquipmentGroupEvent query;
        thing->SendEvent(query);
        const EntityPtr expected = c.answer == Who::User ? user : c.answer == Who::Hero ? hero : nullptr;
        EXPECT_EQ(query.EntityResult, expected);
        // Group id 0 stands for "no group" on both sides, so "items/neither" compares 0 with 0
        // instead of reading through a null group.
        EXPECT_EQ(query.GroupResult ? query.GroupResult->GroupId : 0,
                  c.answer == Who::User ? UserGroup()->GroupId : c.answer == Who::Hero ? HeroGroup()->GroupId : 0);

        thing->SendEvent(AutoGiveEvent{});
        EXPECT_EQ(InUserGroup(thing), c.inUser);
        EXPECT_EQ(InHeroGroup(thing), c.inHero);
        // Either owner is enough for the self mark; a thing nobody took must stay without it.
        EXPECT_EQ(thing->Has<SelfComponent>(), c.inUser || c.inHero);
    }
    // A counted award meets the user's stack of its path: it merges, and is gone before the hero's
    // handler could see it.
    EntityPtr purse = OfPath(*UserGroup(), "items/gold").at(0);
    // This purse is the gold awarded by the first case of the loop. Its count is set to a known
    // 10, so the merge below must give 10 + 5 = 15.
    purse->Get<CountComponent>()->Count = 10;
    EntityPtr more = Make("items/gold", std::nullopt, 5);
    more->SendEvent(AutoGiveEvent{});
    EXPECT_EQ(Count(purse), 15);
    EXPECT_FALSE(more->IsRegistered());
    EXPECT_TRUE(errors.empty());
}

TEST_F(AutoGive, WithoutItsOwnerAThingStaysWhereItIsAndTheQueryHasNoAnswer) {
    // The weapon's owner is the selected hero, so taking the mark away leaves the hero alive but
    // no longer found as an owner.
    hero->RemoveIfPresent<SelectedComponent>();
    EntityPtr weapon = Make("items/weapons/w-common");
    weapon->SendEvent(AutoGiveEvent{});
    GetAutoEquipmentGroupEvent query;
    weapon->SendEvent(query);
    EXPECT_FALSE(weapon->Has<UnitGroupComponent>());
    EXPECT_EQ(query.EntityResult, nullptr);

    // The same for the user's side: without the self mark the gold finds no owner, so it is
    // neither grouped nor merged away, and its entity stays registered.
    user->RemoveIfPresent<SelfComponent>();
    EntityPtr gold = Make("items/gold", std::nullopt, 3);
    gold->SendEvent(AutoGiveEvent{});
    EXPECT_FALSE(gold->Has<UserGroupComponent>());
    EXPECT_TRUE(gold->IsRegistered());
    // Three events went out with no owner to take them, and three errors are expected: the first
    // names the weapon, the last the gold. The assertion stops the test before the indexed reads
    // if there are fewer.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("items/weapons/w-common"), std::string::npos) << errors[0];
    EXPECT_NE(errors[2].find("items/gold"), std::string::npos) << errors[2];
}

// Covers the two ways a reward can end: 30 gold merges into the purse of 100 and its entity goes,
// while the weapon and the chest live on as owned things.
TEST_F(AutoGive, ALostBattleHandsEveryPendingRewardOver) {
    EntityPtr purse = Own("items/gold", std::nullopt, false, 100);
    EntityPtr gold = Reward("items/gold", std::nullopt, 30);
    EntityPtr weapon = Reward("items/weapons/w-rare", 3);
    EntityPtr chest = Reward("items/chest");

    EndBattleSystem::GiveRewardsToPlayer();
    EXPECT_EQ(Count(purse), 130);
    EXPECT_FALSE(gold->IsRegistered());
    EXPECT_TRUE(InHeroGroup(weapon));
    EXPECT_TRUE(InUserGroup(chest));
    // The gold is left out because its entity no longer exists after the merge.
    for (const EntityPtr& e : {weapon, chest}) {
        EXPECT_TRUE(e->Has<SelfComponent>());
        EXPECT_FALSE(e->Has<RewardComponent>());
    }
    EXPECT_TRUE(Ecs::NodesOf<Nodes::RewardSystem_RewardItemNode>().empty());
}

TEST_F(AutoGive, AHeroWearsOneItemOfEachTypeAndItsBuffsWhileWorn) {
    // Reads the component anew on each call, so every check sees the stat as it stands after the
    // latest equip.
    auto power = [&] { return hero->Get<HeroPowerStatComponent>()->HeroPowerStat; };
    EntityPtr first = Own("items/weapons/w-common", 2, true); // its buff adds 20 at level 2
    EXPECT_EQ(power(), 120);
    EntityPtr armor = Own("items/weapons/a-common", 1, true);
    EXPECT_EQ(power(), 125);

    EntityPtr second = Own("items/weapons/w-rare", 4);
    // A named event, not a temporary, because the handler reports back through IsSuccessful.
    EquipEvent request(HeroGroup());
    second->SendEvent(request);
    EXPECT_TRUE(request.IsSuccessful);
    EXPECT_FALSE(first->Has<EquippedComponent>()) << "the one weapon slot changes hands";
    EXPECT_EQ(second->Get<EquippedComponent>()->Slot, (Slot{EquipmentSlotType::WEAPON, 0}));
    EXPECT_EQ(armor->Get<EquippedComponent>()->Slot, (Slot{EquipmentSlotType::ARMOR, 0}));
    // From 125 the first weapon's 20 goes and the second's 40 comes: 125 - 20 + 40 = 145. A buff
    // left behind by the replaced weapon would show as 165.
    EXPECT_EQ(power(), 145);

    using T = EquipmentSlotType;
    for (T t : {T::HEAD, T::CHEST, T::BOOTS, T::GLOVES, T::WEAPON}) EXPECT_TRUE(ItemUtils::IsEquipment(t));
    // ARMOR is refused here even though the armor above sits in a slot of that type: being
    // wearable and counting as equipment are different questions.
    for (T t : {T::SKILL, T::BUFF, T::PET, T::INCRUSTATION, T::PERK, T::ARMOR, T::MACHINE, T::ACCESSORY})
        EXPECT_FALSE(ItemUtils::IsEquipment(t));
}

TEST_F(AutoGive, TheEquipmentServiceEquipsThePlayersFirstItemOfThePath) {
    ClientEquipmentApi api;
    std::vector<std::string> heard;
    api.OnItemEquipCallback.AddListener([&](const std::string& path) { heard.push_back("equip " + path); });
    api.OnHeroBuyCallback.AddListener([&](const std::string& path) { heard.push_back("buy " + path); });
    // Two listeners on one callback show that they run in the order they were added; the second
    // also checks that the slot type reaches them.
    api.OnSlotUpgradedCallback.AddListener([&](EquipmentSlotType) { heard.push_back("first upgrade"); });
    api.OnSlotUpgradedCallback.AddListener([&](EquipmentSlotType t) {
        heard.push_back(t == EquipmentSlotType::PET ? "then PET" : "then ?");
    });

    EntityPtr worn = Own("items/weapons/w-common", 1);
    EntityPtr spare = Own("items/weapons/w-common", 1);
    api.EquipItem("items/weapons/w-common", "hero");
    EXPECT_TRUE(worn->Has<EquippedComponent>());
    EXPECT_TRUE(InHeroGroup(worn));
    // The first of the path is worn: the request does nothing, though another one is free.
    api.EquipItem("items/weapons/w-common", "hero");
    // The player was given no item of this path, so the request must pass without a callback or an
    // error.
    api.EquipItem("items/weapons/w-epic", "hero");
    EXPECT_FALSE(spare->Has<EquippedComponent>());
    api.BuyHero("hero");
    api.UpgradeSlot(EquipmentSlotType::PET);
    EXPECT_EQ(heard, (std::vector<std::string>{"equip items/weapons/w-common", "buy hero", "first upgrade", "then PET"}));

    // Raised with no subscriber but its own empty handler, a callback does nothing.
    ClientEquipmentApi bare;
    bare.BuyHero("hero");
    bare.UpgradeSlot(EquipmentSlotType::ARMOR);
    EXPECT_TRUE(errors.empty());
}

// The slot panel of a hero that is shown but not selected: the item it equips moves to that hero,
// so the hero's slot holds one item and the next one replaces it.
TEST_F(AutoGive, AnItemEquippedOnAShownHeroMovesToItAndItsSlotHoldsOne) {
    ClientEquipmentApi api;
    EntityPtr other = configs->CreateEntity("hero");
    // Both heroes come from the same "hero" record; the changed path is what lets EquipItem tell
    // this one from the selected hero.
    other->ConfigPath = "other-hero";
    other->SendEvent(GiveEvent(UserGroup(), user));
    const auto otherGroup = other->GetShared<UnitGroupComponent>();
    // Gives the group id of the hero wearing the item, or 0 when it is not worn or its slot has no
    // parent group.
    const auto wornBy = [](const EntityPtr& item) {
        const auto* worn = item->Get<EquippedComponent>();
        return worn && worn->GroupParent ? worn->GroupParent->GroupId : 0;
    };
    // Worn by the selected hero from the start, to show that equipping another hero leaves this
    // slot alone.
    EntityPtr own = Own("items/weapons/w-common", 1, true);
    EntityPtr rare = Own("items/weapons/w-rare", 1);
    EntityPtr epic = Own("items/weapons/w-epic", 1);

    api.EquipItem("items/weapons/w-rare", "other-hero");
    EXPECT_EQ(wornBy(rare), otherGroup->GroupId);
    EXPECT_EQ(rare->Get<UnitGroupComponent>()->GroupId, otherGroup->GroupId) << "carried by the hero that wears it";
    EXPECT_EQ(wornBy(own), HeroGroup()->GroupId) << "the selected hero keeps its own weapon";

    api.EquipItem("items/weapons/w-epic", "other-hero");
    EXPECT_EQ(wornBy(epic), otherGroup->GroupId);
    EXPECT_FALSE(rare->Has<EquippedComponent>()) << "one weapon slot: the second replaces the first";
    // The message is evaluated only when the check fails, that is when there is an error to read,
    // so front() is never called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace ItemsTest
