/*
 * Checks buffs that lend their owner something while they last, and items that put buffs on the
 * unit wearing them. A test builds a unit, puts a buff on it or equips an item, looks at what the
 * unit then holds, ends the buff or removes the item, and looks again. Ends and unequips take
 * effect inside the call, so the checks follow without stepping time. What the unit had of its own
 * must survive the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_events.h"
#include "battle/unit_state_markers.h"
#include "buffs/battle_start_components.h"
#include "buffs/equipment_buff_component.h"
#include "items/equipment_components.h"
#include "meta/scalable_by_level_component.h"
#include "items/group_components.h"
#include "items/ownership_components.h"
#include "skills/cooldown_components.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"
#include "skills/unit_skill_components.h"
#include "presentation/description_components.h"
#include "presentation/description_events.h"
#include "ui/text/text_state_view.h"
#include "tests/buffs/buff_kinds_fixture.h"

namespace BuffsTest {
namespace {

// Builds owners whose skills come from records, and reads skills and buffs back by path. Tests
// index into the results, so they rely on GetSkills and GetBuffs giving entries in the order they
// joined.
class GrantingBuffsTest : public BuffKindsFixture {
protected:
    // A unit with a skills group holding skills of the given records.
    EntityPtr UnitWithSkills(const std::vector<std::string>& paths) {
        EntityPtr unit = ActiveUnit("owner");
        auto skills = unit->Add<Brevane::SkillsGroupComponent>();
        for (const std::string& path : paths) {
            EntityPtr skill = configs->CreateEntity(path);
            skill->AddComponent(skills->CloneAsChildOf());
        }
        return unit;
    }
    // An owner's own skill and a granted one of the same record both match, so a test that has to
    // tell them apart takes the own one before it puts a grant.
    static std::vector<EntityPtr> SkillsWithPath(const EntityPtr& unit, const std::string& path) {
        std::vector<EntityPtr> out;
        for (const EntityPtr& s : OstrumEcs::SkillsUtils::GetSkills(unit))
            if (s->ConfigPath == path) out.push_back(s);
        return out;
    }
    static std::vector<std::string> BuffPaths(const EntityPtr& owner) { return Paths(Brevane::BuffsUtils::GetBuffs(owner)); }
    static void End(const EntityPtr& buff) { buff->SendEvent(Brevane::EndBuffEvent(false, false)); }
};

TEST_F(GrantingBuffsTest, AGrantedSkillHasTheBuffsLevelAndGoesWithItsGrantsOnly) {
    EntityPtr owner = UnitWithSkills({"grants/granted-skill"});
    EntityPtr own = SkillsWithPath(owner, "grants/granted-skill")[0];
    // Created by hand instead of through Put, because the level has to be on the buff before
    // UseBuffEvent grants the skill.
    EntityPtr first = configs->CreateEntity("grants/skill-grant");
    Brevane::LevelUtils::SetLevel(first, 3);
    first->SendEvent(Brevane::UseBuffEvent(owner, std::nullopt));
    EntityPtr second = Put("grants/skill-grant", owner, {owner});

    std::vector<EntityPtr> skills = SkillsWithPath(owner, "grants/granted-skill");
    ASSERT_EQ(skills.size(), 3u);
    EXPECT_EQ(Brevane::LevelUtils::GetLevel(skills[1]), 3);
    EXPECT_EQ(Brevane::LevelUtils::GetLevel(skills[2]), 0) << "a buff without a level grants level 0";

    // Ending either grant takes both granted skills; the owner's own skill of the path stays.
    End(second);
    EXPECT_EQ(SkillsWithPath(owner, "grants/granted-skill"), (std::vector<EntityPtr>{own}));
    // The first end has already taken both granted skills. This one finds none left and must not
    // fall back on the owner's own skill of the same path.
    End(first);
    EXPECT_EQ(SkillsWithPath(owner, "grants/granted-skill"), (std::vector<EntityPtr>{own}));
}

TEST_F(GrantingBuffsTest, AnInitialCooldownStartsTheGrantedSkillCooling) {
    EntityPtr owner = UnitWithSkills({});
    Put("grants/cooling-grant", owner, {owner});
    std::vector<EntityPtr> skills = SkillsWithPath(owner, "grants/cooling-skill");
    ASSERT_EQ(skills.size(), 1u);
    EXPECT_TRUE(skills[0]->Has<Brevane::CooldowningComponent>());
    // The initial cooldown belongs to the one now running. Time has to keep its 20, or the shorter
    // or longer start would carry over to later uses.
    EXPECT_FLOAT_EQ(skills[0]->Get<Brevane::CooldownComponent>()->Time, 20.0f) << "later cooldowns use the usual time";
}

TEST_F(GrantingBuffsTest, TheGrantDescriptionNamesTheSkill) {
    EntityPtr buff = configs->CreateEntity("grants/skill-grant");
    Brevane::GetDescriptionEvent asked(Brevane::DescriptionTypes::BUFF_BONUS);
    buff->SendEvent(asked);
    ASSERT_EQ(asked.Result.size(), 1u);
    EXPECT_EQ(asked.Result[0].TranslationKey, "grant-bonus");
    auto name = std::get<std::shared_ptr<MultiLanguage::TextStateData>>((*asked.Result[0].Parameters)[0]);
    EXPECT_EQ(name->TranslationKey, "granted-skill-name");
}

TEST_F(GrantingBuffsTest, GrantedComponentsComeAndGoButTheOwnersOwnStays) {
    EntityPtr owner = ActiveUnit("owner");
    // Added before the buff and compared by shared pointer below, so a different component with
    // equal values would fail the checks.
    auto ownSpeed = owner->Add<Brevane::CastSpeedComponent>();
    ownSpeed->CastDurationFactor = 0.8f;
    EntityPtr buff = Put("grants/components-grant", owner, {owner});
    EXPECT_TRUE(owner->Has<Brevane::ScalableByLevelComponent>());
    EXPECT_TRUE(owner->Has<Brevane::LivingComponent>());
    EXPECT_EQ(owner->GetShared<Brevane::CastSpeedComponent>(), ownSpeed);
    ASSERT_EQ(errors.size(), 0u);
    End(buff);
    EXPECT_FALSE(owner->Has<Brevane::ScalableByLevelComponent>());
    EXPECT_FALSE(owner->Has<Brevane::LivingComponent>());
    EXPECT_EQ(owner->GetShared<Brevane::CastSpeedComponent>(), ownSpeed) << "the owner's own component is kept";
}

// The grant gives its owner initial buffs naming the same unique grant, which replaces it while
// it is still granting: its end takes back what it had granted, and the grant goes no further.
TEST_F(GrantingBuffsTest, AGrantReplacedWhileItGrantsTakesBackAllItAdded) {
    EntityPtr owner = ActiveUnit("owner");
    owner->Add<Brevane::UnitGroupComponent>();
    owner->Add<Brevane::SourceComponent>();
    // Put returns after the whole replacement has run, so by now first is already out of the
    // owner's group.
    EntityPtr first = Put("grants/self-replacing-grant", owner, {owner});
    EXPECT_FALSE(InGroupOf(first, owner));
    const std::vector<EntityPtr> buffs = Brevane::BuffsUtils::GetBuffs(owner);
    ASSERT_EQ(BuffPaths(owner), (std::vector<std::string>{"grants/self-replacing-grant"}));
    EXPECT_NE(buffs[0], first);
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    End(buffs[0]);
    EXPECT_FALSE(owner->Has<Brevane::InitialBuffsComponent>());
    EXPECT_FALSE(owner->Has<Brevane::ScalableByLevelComponent>());
}

TEST_F(GrantingBuffsTest, BattleStartListEditsTakeOutOneOccurrencePerPath) {
    EntityPtr owner = ActiveUnit("owner");
    auto list = owner->Add<Brevane::BattleInitialBuffsComponent>();
    EntityPtr twice = Put("grants/battle-start-grant", owner, {owner});
    EXPECT_EQ(list->BuffsToApplyOnBattleStart, (std::vector<std::string>{"grants/a", "grants/a"}));
    EntityPtr once = Put("grants/one-a-grant", owner, {owner});
    // The list should now hold three entries of a, two from twice and one from once. This end
    // takes two, 3 - 2 = 1; erasing by value would empty the list and lose the entry that once
    // still stands for.
    End(twice);
    EXPECT_EQ(list->BuffsToApplyOnBattleStart, (std::vector<std::string>{"grants/a"}));
    End(once);
    EXPECT_TRUE(list->BuffsToApplyOnBattleStart.empty());
}

TEST_F(GrantingBuffsTest, SkillsBuffsPutBuffsOnEverySkillOrOnChosenOnesInRecordOrder) {
    EntityPtr owner = UnitWithSkills({"grants/s1", "grants/s2", "grants/s1"});
    const std::vector<EntityPtr> skills = OstrumEcs::SkillsUtils::GetSkills(owner);
    std::vector<EntityPtr> own;
    // GetSkills may list the unit itself, which is skipped here; the count below confirms that
    // three skills remain.
    for (const EntityPtr& s : skills)
        if (s != owner) own.push_back(s);
    ASSERT_EQ(own.size(), 3u);

    EntityPtr every = Put("grants/every-skill", owner, {owner});
    for (const EntityPtr& s : own) EXPECT_EQ(BuffPaths(s), (std::vector<std::string>{"grants/a"}));
    End(every);
    for (const EntityPtr& s : own) EXPECT_TRUE(BuffPaths(s).empty());

    EntityPtr empty = Put("grants/empty-every-skill", owner, {owner});
    for (const EntityPtr& s : own) EXPECT_TRUE(BuffPaths(s).empty()) << "an empty list for every skill wins";
    End(empty);

    rec.Used.clear();
    EntityPtr chosen = Put("grants/chosen-skills", owner, {owner});
    EXPECT_EQ(BuffPaths(own[0]), (std::vector<std::string>{"grants/a", "grants/b"}));
    EXPECT_EQ(BuffPaths(own[1]), (std::vector<std::string>{"grants/b"}));
    EXPECT_TRUE(BuffPaths(own[2]).empty()) << "only the first skill of a path";
    // The record lists s2 first.
    ASSERT_GE(rec.Used.size(), 4u);
    // Entry 0 is left out. The next three are b on s2, then a and b on s1; following the unit's
    // own skill order would give a, b, b instead.
    EXPECT_EQ(Paths({rec.Used[1], rec.Used[2], rec.Used[3]}),
              (std::vector<std::string>{"grants/b", "grants/a", "grants/b"}));
    End(chosen);
    for (const EntityPtr& s : own) EXPECT_TRUE(BuffPaths(s).empty());
}

TEST_F(GrantingBuffsTest, TheCountdownPutsBattleStartBuffsAtTheUnitsLevelAndActivationItsInitialBuffs) {
    EntityPtr unit = configs->CreateEntity("grants/battle-unit");
    EXPECT_TRUE(Brevane::BuffsUtils::GetBuffs(unit).empty()) << "not active yet";
    // Adding this component is what sets off the initial buffs; creating the unit from its record
    // does not.
    unit->Add<Brevane::ActiveComponent>();
    EXPECT_EQ(BuffPaths(unit), (std::vector<std::string>{"grants/b"})) << "initial buffs on activation";
    EXPECT_EQ(Brevane::BuffsUtils::GetBuffs(unit)[0]->Get<Brevane::SourceComponent>()->Sources,
              (std::vector<EntityPtr>{unit}));

    OstrumEcs::Ecs::STUB()->SendEvent(Brevane::BattleCountedDownEvent{});
    const std::vector<EntityPtr> buffs = Brevane::BuffsUtils::GetBuffs(unit);
    ASSERT_EQ(buffs.size(), 3u) << "a path listed twice is applied twice";
    // Index 0 is the buff from activation, so the loop checks the two that the countdown added: 1
    // + 2 = 3.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(Brevane::LevelUtils::GetLevel(buffs[i]), 5);
        EXPECT_EQ(buffs[i]->Get<Brevane::SourceComponent>()->Sources.back(), unit);
    }
}

// Puts items on one holder and takes them off. An item is worn while it has an EquippedComponent
// carrying the holder's unit group. Deriving from GrantingBuffsTest brings its helpers without
// running its tests again, since TEST_F ties a test to the fixture it names.
class EquipmentBuffsTest : public GrantingBuffsTest {
protected:
    void SetUp() override {
        GrantingBuffsTest::SetUp();
        holder = ActiveUnit("holder");
        // The group has to exist before Equip, which passes it to the item as the link to the
        // holder.
        holder->Add<Brevane::UnitGroupComponent>();
    }
    // Paths and level have to be in place before Equip, since the buffs are put, at the item's
    // level, while the EquippedComponent is being added.
    EntityPtr Item(std::vector<std::string> paths, int32_t level) {
        EntityPtr item = OstrumEcs::Ecs::CreateEntity(std::string("item"));
        item->Add<Brevane::EquipmentBuffComponent>()->BuffConfigPaths = std::move(paths);
        Brevane::LevelUtils::SetLevel(item, level);
        return item;
    }
    void Equip(const EntityPtr& item) {
        item->AddComponent(std::make_shared<Brevane::EquippedComponent>(
            Brevane::EquipmentSlotType::WEAPON, 0, holder->GetShared<Brevane::UnitGroupComponent>()));
    }
    static void Unequip(const EntityPtr& item) { item->Remove<Brevane::EquippedComponent>(); }
    EntityPtr holder;
};

TEST_F(EquipmentBuffsTest, AnItemPutsOneBuffPerPathAndItsUnequipEndsOneOfEach) {
    EntityPtr item = Item({"equip/x", "equip/y"}, 2);
    Equip(item);
    EXPECT_EQ(BuffPaths(holder), (std::vector<std::string>{"equip/x", "equip/y"}));
    EXPECT_EQ(Brevane::LevelUtils::GetLevel(Brevane::BuffsUtils::GetBuffs(holder)[0]), 2);
    Unequip(item);
    EXPECT_TRUE(BuffPaths(holder).empty());
}

// Both items put the same path, so the levels 5 and 1 are what tell their buffs apart. Ending by
// path alone could take A's buff when B comes off.
TEST_F(EquipmentBuffsTest, UnequippingEndsTheBuffThisItemPut) {
    EntityPtr a = Item({"equip/x"}, 5);
    EntityPtr b = Item({"equip/x"}, 1);
    Equip(a);
    Equip(b);
    ASSERT_EQ(Brevane::BuffsUtils::GetBuffs(holder).size(), 2u);
    Unequip(b);
    const std::vector<EntityPtr> left = Brevane::BuffsUtils::GetBuffs(holder);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(Brevane::LevelUtils::GetLevel(left[0]), 5) << "A's buff stays while A is worn";

    // A's buff ended already (dispelled): its unequip ends nothing else.
    End(left[0]);
    // C puts a new buff of the path A used. A's own buff is gone, so taking A off has to leave C's
    // in place.
    EntityPtr c = Item({"equip/x"}, 3);
    Equip(c);
    Unequip(a);
    ASSERT_EQ(Brevane::BuffsUtils::GetBuffs(holder).size(), 1u);
}

// Two puts of the stacking record share one buff with Count 2. Taking B off ends that buff whole
// instead of lowering it to 1, so A stays worn without a buff.
TEST_F(EquipmentBuffsTest, TwoItemsFeedingOneStackingBuffLoseItWithEither) {
    EntityPtr a = Item({"equip/stacking"}, 1);
    EntityPtr b = Item({"equip/stacking"}, 1);
    Equip(a);
    Equip(b);
    ASSERT_EQ(Brevane::BuffsUtils::GetBuffs(holder).size(), 1u);
    EXPECT_EQ(Brevane::BuffsUtils::GetBuffs(holder)[0]->Get<Brevane::StackComponent>()->Count, 2);
    Unequip(b);
    EXPECT_TRUE(Brevane::BuffsUtils::GetBuffs(holder).empty());
}

TEST_F(EquipmentBuffsTest, ACountedBuffLosesOnePerUnequipUntilNoneIsLeft) {
    EntityPtr item = Item({"equip/x"}, 1);
    Equip(item);
    EntityPtr buff = Brevane::BuffsUtils::GetBuffs(holder)[0];
    // With a count on the buff, an unequip takes one off instead of ending it: 2 - 1 = 1, and the
    // buff stays.
    buff->Add<Brevane::CountComponent>()->Count = 2;
    Unequip(item);
    EXPECT_EQ(buff->Get<Brevane::CountComponent>()->Count, 1);
    EXPECT_TRUE(InGroupOf(buff, holder));
    EntityPtr other = Item({"equip/y"}, 1);
    Equip(other);
    // The equip/x buff is still on the holder, so the new one is read from the back.
    buff = Brevane::BuffsUtils::GetBuffs(holder).back();
    buff->Add<Brevane::CountComponent>()->Count = 0;
    Unequip(other);
    EXPECT_FALSE(InGroupOf(buff, holder)) << "Count 0 ends it";
}

// Unequips the named item as soon as a buff of the named record joins its holder.
class UnequipOnJoin : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "UnequipOnJoin";
    // Static because the fixture names this system by type, which gives the test no instance to
    // set. The values outlive a test, so the fixture clears them; a null item disarms the trap.
    static inline EntityPtr item;
    static inline std::string path;

    // Runs while the item is still putting its buffs. RemoveIfPresent allows for a later matching
    // buff that joins when the item is already off.
    void Joined(Brevane::AddBuffEvent&, Brevane::Nodes::BuffsSystem_ActiveBuffNode& n) {
        if (item && n.GetEntity().ConfigPath == path) item->RemoveIfPresent<Brevane::EquippedComponent>();
    }
    static void Bind(OstrumEcs::Binder<UnequipOnJoin>& b) { b.On<&UnequipOnJoin::Joined>(0); }
};

class EquipmentUnequippedWhileApplyingTest : public BuffsFixtureOf<UnequipOnJoin> {
protected:
    void TearDown() override {
        // Cleared before the base teardown, so the trap cannot act during it and the static
        // pointer does not hold the item into the next test.
        UnequipOnJoin::item = nullptr;
        UnequipOnJoin::path.clear();
        BuffsFixtureOf<UnequipOnJoin>::TearDown();
    }
};

// The item's first buff unequips it: the unequip ends that buff, and nothing more is put.
TEST_F(EquipmentUnequippedWhileApplyingTest, PutsNothingMoreAndLeavesNothing) {
    EntityPtr holder = Unit("holder");
    holder->Add<Brevane::UnitGroupComponent>();
    EntityPtr item = OstrumEcs::Ecs::CreateEntity(std::string("item"));
    // The first equip/x springs the trap; the y and the second x after it show whether putting
    // goes on once the item is off.
    item->Add<Brevane::EquipmentBuffComponent>()->BuffConfigPaths = {"equip/x", "equip/y", "equip/x"};
    // Set before the item is equipped, because the buffs join inside AddComponent and the item is
    // off again when that call returns.
    UnequipOnJoin::item = item;
    UnequipOnJoin::path = "equip/x";
    item->AddComponent(std::make_shared<Brevane::EquippedComponent>(
        Brevane::EquipmentSlotType::WEAPON, 0, holder->GetShared<Brevane::UnitGroupComponent>()));
    EXPECT_FALSE(item->Has<Brevane::EquippedComponent>());
    EXPECT_TRUE(Brevane::BuffsUtils::GetBuffs(holder).empty());

    // Equipped again without the trap, it puts and takes its buffs as ever.
    UnequipOnJoin::item = nullptr;
    item->AddComponent(std::make_shared<Brevane::EquippedComponent>(
        Brevane::EquipmentSlotType::WEAPON, 0, holder->GetShared<Brevane::UnitGroupComponent>()));
    // One buff is put for each entry, so the path listed twice gives two, 3 in all. The unequip
    // then has to end both of them as well as y.
    EXPECT_EQ(Brevane::BuffsUtils::GetBuffs(holder).size(), 3u);
    item->Remove<Brevane::EquippedComponent>();
    EXPECT_TRUE(Brevane::BuffsUtils::GetBuffs(holder).empty());
}

} // namespace
} // namespace BuffsTest
