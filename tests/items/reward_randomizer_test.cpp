/*
 * Rolls drop packs under a scripted random source and compares the resulting drops, bounds,
 * chances and error lines with worked values. Small helpers build packs in memory, while two tests
 * read packs by path from the fixture's config folder. A typical roll takes one float to choose a
 * weighted variant, then ints for those of its entries whose bounds leave a choice. Draws
 * therefore have to be scripted before the roll and in exactly the order it takes them, since the
 * fixture fails a test that leaves scripted draws unused.
 */
#include <gtest/gtest.h>

#include "items/reward_randomizer.h"
#include "tests/items/rewards_fixture.h"

namespace RewardsTest {
namespace {

// Takes the entries by value and moves them on, so a braced list in a test can be passed straight
// in.
DropConfig Variant(float weight, std::vector<DropLevelCountRangeConfig> entries) {
    DropConfig v;
    v.Weight = weight;
    v.DropVariants = std::move(entries);
    return v;
}
// With count or level bounds left at 0 and 0, the drop carries no count or no level at all, which
// the tests tell apart from a value.
DropLevelCountRangeConfig Entry(const std::string& path, int32_t minCount = 0, int32_t maxCount = 0,
                                int32_t minLevel = 0, int32_t maxLevel = 0) {
    return DropLevelCountRangeConfig(path, minCount, maxCount, minLevel, maxLevel);
}
DropPackConfig Pack(std::vector<std::pair<int32_t, std::vector<DropConfig>>> lists, bool scalable = false) {
    DropPackConfig pack;
    pack.Scalable = scalable;
    // The binding is a non-const reference into the by-value parameter, so each list can be moved
    // out of it. The order in which the lists are given does not matter to the tests, since they
    // look them up by key.
    for (auto& [key, list] : lists)
        pack.Drop.Insert(key, std::move(list));
    return pack;
}
// Keeps the drop order and any repeats, so comparing the result also checks that entries drop in
// the order they were written.
std::vector<std::string> Paths(const std::vector<DropData>& drops) {
    std::vector<std::string> out;
    for (const auto& d : drops)
        out.push_back(d.ConfigPath);
    return out;
}

using RewardRandomizerTest = RewardsFixture;

// The sum has to exceed the draw, not just reach it: 0.999 lies below the first sum of 1 and gives
// "one", while exactly 1.0 passes on to "three". A variant of weight 0 leaves the sum unchanged
// and so cannot be the first to exceed the draw.
TEST_F(RewardRandomizerTest, TheDrawPicksTheFirstVariantWhoseSummedWeightExceedsIt) {
    // Weights 1 and 3 summed to 1 and 4; a variant of weight 0 sits between and around them.
    const DropPackConfig pack =
        Pack({{2,
               {Variant(0, {Entry("zero-a")}), Variant(1, {Entry("one")}), Variant(0, {Entry("zero-b")}),
                Variant(3, {Entry("three")}), Variant(0, {Entry("zero-c")})}}});
    // The draw 4.0 equals the total, so no sum exceeds it. The roll must then settle on the last
    // variant that has weight, "three", and not on "zero-c", which stands last in the list.
    const struct {
        float draw;
        const char* chosen;
    } cases[] = {{0.0f, "one"}, {0.999f, "one"}, {1.0f, "three"}, {3.999f, "three"}, {4.0f, "three"}};
    for (const auto& c : cases) {
        Platform::Random::ScriptFloats({c.draw});
        EXPECT_EQ(Paths(RewardRandomizer::GetDrop(pack, 2)), std::vector<std::string>{c.chosen}) << c.draw;
    }
    EXPECT_TRUE(errors.empty());
}

// Covers three different kinds of nothing: key 1 has no variants, key 2 only a variant of weight
// 0, and key 3 a weighted variant without entries. The first two end before the random source is
// touched.
TEST_F(RewardRandomizerTest, NothingToChooseDropsNothingWithoutADraw) {
    const DropPackConfig pack = Pack({{1, {}}, {2, {Variant(0, {Entry("zero")})}}, {3, {Variant(1, {})}}});
    EXPECT_TRUE(RewardRandomizer::GetDrop(pack, 1).empty());
    EXPECT_TRUE(RewardRandomizer::GetDrop(pack, 2).empty());
    EXPECT_EQ(Platform::Random::DrawCount(), 0u);
    // Key 3 has a total weight of 1, so its variant is drawn even though it holds nothing.
    // TearDown confirms that this float was consumed.
    Platform::Random::ScriptFloats({0.5f});
    EXPECT_TRUE(RewardRandomizer::GetDrop(pack, 3).empty()) << "an empty variant";

    // A negative weight counts 0 (logged) rather than shrinking the variants after it.
    const DropPackConfig negative =
        Pack({{0, {Variant(-5, {Entry("negative")}), Variant(1, {Entry("kept")})}}});
    // With -5 read as 0 the sums are 0 and 1, and the first one above a draw of 0.0 belongs to
    // "kept". Summed as written they would be -5 and -4, and nothing could exceed the draw.
    Platform::Random::ScriptFloats({0.0f});
    EXPECT_EQ(Paths(RewardRandomizer::GetDrop(negative, 0)), std::vector<std::string>{"kept"});
    EXPECT_TRUE(Logged("weight -5"));
}

// The entries cover the four shapes of bounds: absent, equal, a true range and inverted. One
// variant holds them all, so a single roll yields four drops in entry order.
TEST_F(RewardRandomizerTest, CountsAndLevelsAreDrawnWithinTheirBoundsCountFirst) {
    const DropPackConfig pack =
        Pack({{0,
               {Variant(1, {Entry("none"), Entry("fixed", 3, 3, 7, 7), Entry("drawn", 0, 2, 1, 9),
                            Entry("upside-down", 4, 2, 6, 1)})}}});
    // The variant draw, then the drawn entry's count and level (ints are answered as the
    // engine's draw of [min, max + 1) would give them).
    Platform::Random::ScriptFloats({0.5f});
    // Both ints belong to "drawn": count 2 from 0 to 2, then level 9 from 1 to 9. "fixed" stands
    // before it and would have used up the 2 if equal bounds took a draw.
    Platform::Random::ScriptInts({2, 9});
    const auto drops = RewardRandomizer::GetDrop(pack, 0, "drops/bounds");
    ASSERT_EQ(drops.size(), 4u);
    EXPECT_FALSE(drops[0].Count);
    EXPECT_FALSE(drops[0].Level);
    EXPECT_EQ(drops[1].Count, 3);
    EXPECT_EQ(drops[1].Level, 7);
    EXPECT_EQ(drops[2].Count, 2);
    EXPECT_EQ(drops[2].Level, 9);
    // A maximum below its minimum reads as the minimum, logged with the pack and level.
    EXPECT_EQ(drops[3].Count, 4);
    EXPECT_EQ(drops[3].Level, 6);
    // One entry gives two lines because its count bounds (4, 2) and its level bounds (6, 1) are
    // both inverted.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"upside-down\" in the drop pack \"drops/bounds\" at level 0"),
              std::string::npos);

    // Without a script the draws stay inside the bounds.
    for (int i = 0; i < 200; ++i) {
        const auto d = RewardRandomizer::GetDrop(pack, 0);
        // The dereferences rely on a count range of 0 to 2 giving a set count even when the value
        // drawn is 0.
        EXPECT_TRUE(*d[2].Count >= 0 && *d[2].Count <= 2);
        EXPECT_TRUE(*d[2].Level >= 1 && *d[2].Level <= 9);
    }
}

// A scalable pack needs no exact key: it uses the list with the greatest key not above the level,
// so level 7 reads key 5 and level 4 reads key -1. "late" at key 10 must stay out of all these
// cases.
TEST_F(RewardRandomizerTest, AScalablePackScalesTheListBelowItsLevel) {
    const DropPackConfig pack =
        Pack({{-1, {Variant(1, {Entry(RewardRandomizer::GOLD_PATH, 1, 1), Entry("sword", 0, 0, 1, 2)})}},
              {5, {Variant(1, {Entry(RewardRandomizer::GOLD_PATH, 1, 1), Entry("sword", 2, 2, 1, 2)})}},
              {10, {Variant(1, {Entry("late")})}}},
             true);
    // Gold bounds grow by ten times the level and other entries' levels by half the level rounded
    // up. Level 7 gives 1 x 70 = 70 gold and a shift of 4, so the sword's levels 1 to 2 become 5
    // to 6. Level -1 scales like 0 instead of going negative.
    const struct {
        int32_t level;
        int32_t goldBound, levelShift, swordCount;
    } cases[] = {{7, 70, 4, 2}, {5, 50, 3, 2}, {4, 40, 2, 0}, {1, 10, 1, 0}, {0, 0, 0, 0}, {-1, 0, 0, 0}};
    for (const auto& c : cases) {
        const auto scaled = RewardRandomizer::GetScalableDrop(pack, c.level);
        ASSERT_EQ(scaled.size(), 1u) << c.level;
        const auto& gold = scaled[0].DropVariants[0];
        const auto& sword = scaled[0].DropVariants[1];
        EXPECT_EQ(gold.MinCount, c.goldBound) << c.level;
        EXPECT_EQ(gold.MaxCount, c.goldBound) << c.level;
        EXPECT_EQ(gold.MinLevel, 0) << "gold keeps its levels";
        EXPECT_EQ(sword.MinLevel, 1 + c.levelShift) << c.level;
        EXPECT_EQ(sword.MaxLevel, 2 + c.levelShift) << c.level;
        // The sword's count also shows which list was used: 2 comes from key 5 and 0 from key -1.
        EXPECT_EQ(sword.MinCount, c.swordCount) << "other entries keep their counts";
    }
    // At 0 and below, gold drops without a count: never a negative one, which would take gold.
    Platform::Random::ScriptFloats({0.5f, 0.5f});
    // One int for each roll, the sword's level between its unshifted bounds 1 and 2. Gold's bounds
    // are scaled to 0 and 0, so it asks for no draw.
    Platform::Random::ScriptInts({1, 2});
    for (int32_t level : {0, -1}) {
        const auto drops = RewardRandomizer::GetDrop(pack, level);
        ASSERT_EQ(drops.size(), 2u);
        EXPECT_FALSE(drops[0].Count) << level;
    }
    // Chests roll from loot level -1 on, a level below the first key has no list: logged with the level,
    // nothing drops.
    EXPECT_TRUE(RewardRandomizer::GetDrop(pack, -2, "drops/scaled").empty());
    EXPECT_TRUE(Logged("drop pack \"drops/scaled\" at level -2"));
}

// Records are shared through the config service, so scaling has to work on a copy. If it wrote to
// the record, the second pass would scale from 70 instead of the stored bound and miss the
// expected count.
TEST_F(RewardRandomizerTest, RollingLeavesTheCachedRecordAsItWas) {
    const auto record = configs->GetConfig<DropPackConfig>("drops/chest");
    // Deliberately a copy, while `after` is a reference into the record. Two references would
    // compare the record with itself and could not fail.
    const auto before = record->Drop.Find(-1)->at(0);
    for (int i = 0; i < 2; ++i) {
        Platform::Random::ScriptFloats({1.0f});
        const auto drops = RewardRandomizer::GetDrop("drops/chest", 7);
        ASSERT_EQ(drops.size(), 2u);
        EXPECT_EQ(drops[0].Count, 70);
        EXPECT_EQ(drops[1].Level, 5);
    }
    const auto& after = record->Drop.Find(-1)->at(0);
    EXPECT_EQ(after.Weight, before.Weight);
    ASSERT_EQ(after.DropVariants.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(after.DropVariants[i].MinCount, before.DropVariants[i].MinCount);
        EXPECT_EQ(after.DropVariants[i].MaxCount, before.DropVariants[i].MaxCount);
        EXPECT_EQ(after.DropVariants[i].MinLevel, before.DropVariants[i].MinLevel);
        EXPECT_EQ(after.DropVariants[i].MaxLevel, before.DropVariants[i].MaxLevel);
    }
}

TEST_F(RewardRandomizerTest, MissingPacksAndLevelsAreLoggedAndDropNothing) {
    EXPECT_TRUE(RewardRandomizer::GetDrop("drops/missing", 3).empty());
    EXPECT_TRUE(Logged("drop pack \"drops/missing\" at level 3"));
    // Unlike a scalable pack, a fixed one needs the exact key and does not fall back to a lower
    // one.
    EXPECT_TRUE(RewardRandomizer::GetDrop("drops/thief", 3).empty()) << "a fixed pack without key 3";
    EXPECT_TRUE(Logged("drop pack \"drops/thief\" at level 3 has no entry"));
    EXPECT_EQ(Platform::Random::DrawCount(), 0u);
}

// Each variant's share is cut to whole ten-thousandths before anything is added: 2 of 3 becomes
// 6666, or 0.6666.
TEST_F(RewardRandomizerTest, ChancesAreCountedInTruncatedTenThousandths) {
    const std::vector<DropConfig> two = {Variant(1, {Entry("other")}),
                                         Variant(2, {Entry("item", 0, 0, 1, 3)})};
    const auto chance = RewardRandomizer::GetItemLevelChances(two, 3.0f, "item");
    EXPECT_EQ(chance.ItemConfigPath, "item");
    EXPECT_FLOAT_EQ(chance.TotalChance, 0.6666f);
    ASSERT_EQ(chance.LevelChances.size(), 1u);
    EXPECT_EQ(chance.LevelChances[0].first, Range<int32_t>(1, 3));
    EXPECT_FLOAT_EQ(chance.LevelChances[0].second, 0.6666f);

    const std::vector<DropConfig> thirds = {Variant(1, {Entry("item", 0, 0, 5, 5)}),
                                            Variant(1, {Entry("item", 0, 0, 5, 5)}),
                                            Variant(1, {Entry("item", 0, 0, 5, 5)})};
    // Three variants of 1 in 3 give 3333 each, so the total is 9999 and not 10000. Adding the
    // weights first would hide this loss.
    const auto lossy = RewardRandomizer::GetItemLevelChances(thirds, 3.0f, "item");
    EXPECT_FLOAT_EQ(lossy.TotalChance, 0.9999f);

    // No levels counts at level 0; an entry of inverted levels and an empty total add nothing.
    const std::vector<DropConfig> odd = {Variant(1, {Entry("item"), Entry("item", 0, 0, 4, 2)})};
    const auto plain = RewardRandomizer::GetItemLevelChances(odd, 1.0f, "item");
    ASSERT_EQ(plain.LevelChances.size(), 1u);
    EXPECT_EQ(plain.LevelChances[0].first, Range<int32_t>(0, 0));
    // A total weight of 0 leaves nothing to take a share of, so the result is empty even though
    // the item is in the list.
    EXPECT_TRUE(RewardRandomizer::GetItemLevelChances(odd, 0.0f, "item").LevelChances.empty());
}

// A run continues only while the next level is one higher and its share is the same, and the run's
// chance is the sum of its shares. Levels 1 and 2 at 2500 each become 1 to 2 at 0.5, while levels
// 1 and 3 stay apart because level 2 is missing.
TEST_F(RewardRandomizerTest, SharesGroupIntoRunsOfNeighbouringEqualLevels) {
    using Ranges = std::vector<std::pair<Range<int32_t>, float>>;
    const struct {
        // Level to share in ten-thousandths. The map keeps levels ascending, which is what puts
        // neighbours next to each other.
        std::map<int32_t, int32_t> shares;
        Ranges expected;
    } cases[] = {
        {{{1, 2222}, {3, 2222}}, {{Range<int32_t>(1, 1), 0.2222f}, {Range<int32_t>(3, 3), 0.2222f}}},
        {{{1, 2500}, {2, 2500}, {3, 1000}}, {{Range<int32_t>(1, 2), 0.5f}, {Range<int32_t>(3, 3), 0.1f}}},
        {{{4, 10000}}, {{Range<int32_t>(4, 4), 1.0f}}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        const auto got = RewardRandomizer::GroupByChance(c.shares);
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // same position.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, c.expected[i].first);
            EXPECT_FLOAT_EQ(got[i].second, c.expected[i].second);
        }
    }
}

} // namespace
} // namespace RewardsTest
