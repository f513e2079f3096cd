/*
 * Ends buffs by path, applies them by path and compares entities by key through the static
 * helpers. The tests read the outcome from the unit's group, from the recorder, whose Used list
 * keeps the buffs in the order they were sent, and from the collected errors. Bad input must lead
 * to an error or to nothing at all, never to a half-applied buff in a group.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buffs/buff_stack_components.h"
#include "buffs/buffs_utils.h"
#include "buffs/comparing_utils.h"
#include "items/equipment_components.h"
#include "tests/buffs/buffs_fixture.h"

namespace BuffsTest {
namespace {

using Brevane::BuffsUtils;

using BuffQueriesTest = BuffsFixture;

TEST_F(BuffQueriesTest, EndBuffEndsOnlyTheFirstOfAPathInGroupOrder) {
    auto unit = Unit();
    auto first = Use("plain", unit);
    auto second = Use("plain", unit);
    // A path that no buff in the group has ends nothing, so both stay.
    BuffsUtils::EndBuff(unit, "buffs/other", false);
    EXPECT_EQ(BuffsUtils::GetBuffs(unit).size(), 2u);
    // Both buffs share the path, and the one applied earlier goes. The true flag marks an end by
    // time, which shows as "by time" in the revert line.
    BuffsUtils::EndBuff(unit, "buffs/plain", true);
    EXPECT_EQ(BuffsUtils::GetBuffs(unit), (std::vector<EntityPtr>{second}));
    EXPECT_EQ(rec.Log.back(), "leave plain");
    EXPECT_NE(std::find(rec.Log.begin(), rec.Log.end(), "revert plain by time"), rec.Log.end());
    BuffsUtils::EndBuff(unit, "buffs/plain", false);
    EXPECT_TRUE(BuffsUtils::GetBuffs(unit).empty());
    // No group, nothing to end.
    BuffsUtils::EndBuff(nullptr, "buffs/plain", false);
    (void)first;
}

TEST_F(BuffQueriesTest, ApplyBuffMakesTheBuffWithTheChainAndTheBuffSlot) {
    auto unit = Unit();
    auto caster = Unit("caster");
    std::vector<EntityPtr> chain = {caster};
    BuffsUtils::ApplyBuff(unit, "buffs/plain", chain, 3);
    // A copy: the caller's list changing later leaves the buff's chain as it was.
    chain.push_back(unit);
    ASSERT_EQ(rec.Used.size(), 1u);
    const EntityPtr buff = rec.Used[0];
    EXPECT_TRUE(InGroupOf(buff, unit));
    EXPECT_EQ(buff->Get<Brevane::SourceComponent>()->Sources, (std::vector<EntityPtr>{caster}));
    auto* equipped = buff->Get<Brevane::EquippedComponent>();
    ASSERT_NE(equipped, nullptr);
    EXPECT_EQ(equipped->Slot, (Brevane::Slot{Brevane::EquipmentSlotType::BUFF, 3}));
    // Without a slot number no slot.
    BuffsUtils::ApplyBuff(unit, "buffs/plain", {caster});
    EXPECT_FALSE(rec.Used[1]->Has<Brevane::EquippedComponent>());
}

TEST_F(BuffQueriesTest, ApplyBuffRefusesRecordsItCannotApply) {
    auto unit = Unit();
    // Counted before the refused calls: an entity made for a record without a source component has
    // to be gone again when the call returns, as no frame runs before the second count.
    const size_t before = OstrumEcs::Ecs::EntitiesCount();
    BuffsUtils::ApplyBuff(unit, "buffs/no-source", {unit});
    BuffsUtils::ApplyBuff(unit, "buffs/missing", {unit});
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(rec.Used.empty());
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), before);
    EXPECT_TRUE(BuffsUtils::GetBuffs(unit).empty());
}

TEST_F(BuffQueriesTest, ApplyBuffOnATargetWithoutGroupLeavesTheBuffUnapplied) {
    auto bare = OstrumEcs::Ecs::CreateEntity(std::string("bare"));
    // The buff is made and sent, but the bare entity has no group to take it. It then stays
    // registered on its own, even after two frames.
    BuffsUtils::ApplyBuff(bare, "buffs/plain", {});
    ASSERT_EQ(rec.Used.size(), 1u);
    Step(2);
    EXPECT_TRUE(rec.Used[0]->IsRegistered());
    EXPECT_FALSE(rec.Used[0]->Has<Brevane::BuffGroupComponent>());
}

TEST_F(BuffQueriesTest, ComparableWhenBothKeysAreEqual) {
    // Makes an entity that carries nothing but a comparison key beyond its creation.
    auto keyed = [](int32_t key) {
        auto e = OstrumEcs::Ecs::CreateEntity(std::string("keyed"));
        e->Add<Brevane::ComparableComponent>()->ComparisonKey = key;
        return e;
    };
    auto a = keyed(4), b = keyed(4), c = keyed(5);
    auto bare = OstrumEcs::Ecs::CreateEntity(std::string("bare"));
    EXPECT_TRUE(Brevane::ComparingUtils::IsComparable(a, b));
    EXPECT_FALSE(Brevane::ComparingUtils::IsComparable(a, c));
    // Unequal keys are an ordinary "no" and report nothing; only a missing component or a null
    // entity does, once for each call.
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    // Either side without the component is a configuration fault.
    EXPECT_FALSE(Brevane::ComparingUtils::IsComparable(a, bare));
    EXPECT_FALSE(Brevane::ComparingUtils::IsComparable(nullptr, a));
    EXPECT_EQ(errors.size(), 2u);
}

} // namespace
} // namespace BuffsTest
