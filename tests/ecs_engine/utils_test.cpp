/*
 * Checks small helpers against fixed answers: hex grid conversions, a two-way dictionary, a range
 * and random picks. The conversions are tested twice, by a table that pins each layout and by a
 * sweep that proves both directions agree. The dictionary tests also fix its enumeration order and
 * its state after a refused insert. The random tests script the generator's draws beforehand, so
 * each result follows from known numbers.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ecs/engine/random_util.h"
#include "ecs/utils/double_dictionary.h"
#include "ecs/utils/hex_utils.h"
#include "ecs/utils/range.h"
#include "platform/engine.h"
#include "platform/random.h"

namespace {

using Pellwick::CubicCoord;
using Pellwick::HexGridCoordConverter;
using Pellwick::OffsetCoord;

TEST(HexGridCoordConverter, KnownConversions) {
    struct Case {
        const char* layout;
        OffsetCoord offset;
        CubicCoord cube;
    };
    // Negative odd columns catch parity taken with the % operator, where -3 % 2 is -1. For EvenQ
    // {-3, -2}, z is -2 - (-3 + 1) / 2 = -1 and y is 3 + 1 = 4; a parity of -1 would give z = 0.
    const Case cases[] = {
        {"EvenQ", {1, 0}, {1, 0, -1}},   {"OddQ", {1, 0}, {1, -1, 0}},    {"EvenQ", {-1, 0}, {-1, 1, 0}},
        {"OddQ", {-1, 0}, {-1, 0, 1}},   {"EvenR", {0, 1}, {-1, 0, 1}},   {"OddR", {0, 1}, {0, -1, 1}},
        {"EvenQ", {-3, -2}, {-3, 4, -1}}, {"OddQ", {-3, -2}, {-3, 3, 0}},
    };
    for (const auto& c : cases) {
        const std::string l = c.layout;
        // A layout name matching none of the four branches leaves both results at these initial
        // values.
        CubicCoord got{};
        OffsetCoord back{};
        if (l == "EvenQ") got = HexGridCoordConverter::EvenQOffsetToCubic(c.offset), back = HexGridCoordConverter::CubicToEvenQ(c.cube);
        if (l == "OddQ") got = HexGridCoordConverter::OddQOffsetToCubic(c.offset), back = HexGridCoordConverter::CubicToOddQ(c.cube);
        if (l == "EvenR") got = HexGridCoordConverter::EvenROffsetToCubic(c.offset), back = HexGridCoordConverter::CubicToEvenR(c.cube);
        if (l == "OddR") got = HexGridCoordConverter::OddROffsetToCubic(c.offset), back = HexGridCoordConverter::CubicToOddR(c.cube);
        EXPECT_EQ(got, c.cube) << l << " " << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(back, c.offset) << l;
    }
}

TEST(HexGridCoordConverter, EveryLayoutRoundTripsAndSumsToZero) {
    using H = HexGridCoordConverter;
    // Covers both signs and both parities on each axis. A round trip alone cannot tell layouts
    // apart: even and odd swapped in both directions would still pass here, and only the table
    // above would notice.
    for (int x = -7; x <= 7; ++x)
        for (int y = -7; y <= 7; ++y) {
            const OffsetCoord o{x, y};
            for (CubicCoord c : {H::EvenQOffsetToCubic(o), H::OddQOffsetToCubic(o), H::EvenROffsetToCubic(o),
                                 H::OddROffsetToCubic(o)})
                EXPECT_EQ(c.x + c.y + c.z, 0);
            EXPECT_EQ(H::CubicToEvenQ(H::EvenQOffsetToCubic(o)), o);
            EXPECT_EQ(H::CubicToOddQ(H::OddQOffsetToCubic(o)), o);
            EXPECT_EQ(H::CubicToEvenR(H::EvenROffsetToCubic(o)), o);
            EXPECT_EQ(H::CubicToOddR(H::OddROffsetToCubic(o)), o);
        }
}

using Dict = Pellwick::DoubleDictionary<int, std::string>;

// Keeps the order of GetItems without sorting, because a test below depends on it.
std::vector<int> Keys(const Dict& d) {
    std::vector<int> out;
    for (const auto& p : d.GetItems()) out.push_back(p.first);
    return out;
}

TEST(DoubleDictionary, AnswersBothWaysAndRemovesBothSides) {
    Dict d;
    d.AddItem(1, "a");
    EXPECT_EQ(d.GetKey("a"), 1);
    EXPECT_EQ(d.GetValue(1), "a");
    d.RemoveByValue("a");
    EXPECT_FALSE(d.HasKey(1));
    EXPECT_FALSE(d.HasValue("a"));
    // Reusing the value under another key works only if the removal cleared the value side as well
    // as the key side.
    d.AddItem(2, "a");
    EXPECT_EQ(d.GetKey("a"), 2);
    EXPECT_THROW(d.GetValue(9), std::out_of_range);
    EXPECT_THROW(d.RemoveByValue("zz"), std::out_of_range);
    EXPECT_FALSE(d.HasKey(9));
}

TEST(DoubleDictionary, ADuplicateKeyOrValueLeavesTheMapAsItWas) {
    Dict d;
    d.AddItem(1, "a");
    d.AddItem(2, "b");
    EXPECT_THROW(d.AddItem(1, "c"), std::invalid_argument);
    EXPECT_FALSE(d.HasValue("c"));
    // A new key with a value already present must not leave a half-written pair behind.
    EXPECT_THROW(d.AddItem(3, "a"), std::invalid_argument);
    EXPECT_FALSE(d.HasKey(3));
    EXPECT_EQ(d.GetKey("a"), 1);
    EXPECT_EQ(d.Count(), 2u);
    // Removing the original pair after the refused inserts shows that its two sides are still
    // linked.
    d.RemoveByKey(1);
    EXPECT_FALSE(d.HasValue("a"));
}

TEST(DoubleDictionary, EnumerationOrderReusesTheLastFreedSlotAndTheViewIsLive) {
    Dict d;
    // Taken while the map is empty and never fetched again; its size must follow the later inserts
    // and the Clear.
    auto items = d.GetItems();
    d.AddItem(1, "a");
    d.AddItem(2, "b");
    d.AddItem(3, "c");
    EXPECT_EQ(items.size(), 3u);
    d.RemoveByKey(1);
    d.RemoveByKey(3);
    d.AddItem(4, "d"); // takes 3's slot, the most recent removal
    d.AddItem(5, "e"); // then 1's
    d.AddItem(6, "f");
    // Keys 1, 2, 3 fill slots 0, 1, 2. Removing 1 and then 3 frees slots 0 and 2; 4 takes slot 2,
    // 5 takes slot 0 and 6 opens slot 3, so reading by slot gives 5, 2, 4, 6.
    EXPECT_EQ(Keys(d), (std::vector<int>{5, 2, 4, 6}));
    auto filtered = d.GetItems([](int k) { return k > 4; });
    ASSERT_EQ(filtered.size(), 2u);
    EXPECT_EQ(filtered[0].first, 5);
    EXPECT_EQ(filtered[1].first, 6);
    d.Clear();
    EXPECT_EQ(items.size(), 0u);
    // Clearing an already empty map must be harmless.
    d.Clear();
}

TEST(Range, ZeroRangeAndText) {
    // Zero range means equal ends, whatever their value.
    EXPECT_TRUE((Brevane::Range<int32_t>(5, 5).IsZeroRange()));
    EXPECT_FALSE((Brevane::Range<int32_t>(0, 1).IsZeroRange()));
    EXPECT_EQ((Brevane::Range<int64_t>(3, 7).ToString()), "3:7");
}

class RandomUtilTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }
};

TEST_F(RandomUtilTest, PercentChanceUsesTheClosedFloatForm) {
    using Brevane::RandomUtil;
    struct Case {
        float chance;
        std::vector<float> draws;
        bool passes;
        uint64_t drawsUsed;
    };
    // A chance of 100 or more passes without a draw. Below that, one draw is made and passes when
    // it is at most the chance, so a chance of 0 still succeeds on a draw of exactly 0.
    const Case cases[] = {
        {100.0f, {}, true, 0},  {150.0f, {}, true, 0},    {50.0f, {50.0f}, true, 1}, {50.0f, {50.01f}, false, 1},
        {0.0f, {0.0f}, true, 1}, {0.0f, {0.001f}, false, 1}, {-1.0f, {0.0f}, false, 1}, {99.9f, {100.0f}, false, 1},
    };
    for (const auto& c : cases) {
        // Needed per case: the draw count is compared with this case's draws alone.
        Platform::Random::Reset();
        Platform::Random::ScriptFloats(c.draws);
        EXPECT_EQ(RandomUtil::IsPercentChanceSuccessfull(c.chance), c.passes) << c.chance;
        EXPECT_EQ(Platform::Random::DrawCount(), c.drawsUsed) << c.chance;
    }
}

TEST_F(RandomUtilTest, PicksUseTheHalfOpenIntegerForm) {
    using Brevane::RandomUtil;
    const std::vector<std::string> list{"a", "b", "c"};
    Platform::Random::ScriptInts({2, 0});
    EXPECT_EQ(RandomUtil::GetRandomElement(list), "c");
    EXPECT_EQ(RandomUtil::GetRandomElement(std::vector<int>{7}), 7);
    // An empty list, like the null one below, gives the element type's default value instead of
    // throwing.
    EXPECT_EQ(RandomUtil::GetRandomElement(std::vector<int>{}), 0);
    EXPECT_EQ(RandomUtil::GetRandomElement(static_cast<const std::vector<int>*>(nullptr)), 0);
    const std::set<int> set{10, 20, 30};
    Platform::Random::ScriptInts({1});
    // The draw is a position in the set's ascending order, so 1 picks 20.
    EXPECT_EQ(RandomUtil::GetRandomElement(set), 20);

    const std::vector<std::string> withRepeat{"a", "a", "b"};
    auto picked = RandomUtil::GetRandomElements(withRepeat, 3);
    // Three were asked for, but equal values count once and only two distinct ones exist. These
    // draws are not scripted, so the contents are compared as sets.
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(std::set<std::string>(picked.begin(), picked.end()), (std::set<std::string>{"a", "b"}));
    EXPECT_TRUE(RandomUtil::GetRandomElements(withRepeat, 0).empty());

    std::set<int> pool{1, 2, 3, 4};
    // Both draws are 0, yet the results differ: taking 1 out of the pool moves 2 to the front for
    // the second draw.
    Platform::Random::ScriptInts({0, 0});
    EXPECT_EQ(RandomUtil::GetRandomElementsFromHash(pool, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(pool, (std::set<int>{3, 4})) << "drawn elements leave the given set";
}

} // namespace
