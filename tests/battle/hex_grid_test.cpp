// The battlefield's hex grid: geometry per layout, the two setters and the coordinate text.
#include <gtest/gtest.h>

#include <memory>
#include <unordered_set>

#include "battle/coord.h"
#include "battle/hex_grid.h"

namespace {

using Item = std::shared_ptr<int>;
using Grid = Brevane::HexGrid<Item>;

Item Make(int v) { return std::make_shared<int>(v); }

TEST(HexGridTest, GeometryFollowsTheLayoutFlags) {
    // Odd-q: from column 1, row 0 the cube delta (0, -1, 1) reaches column 1, row 1.
    Grid odd = Grid::Empty(3, 3, true, false);
    auto a = Make(1);
    odd.SetItem(1, 1, a);
    EXPECT_EQ(odd.GetItemWithDelta({1, 0}, {0, -1, 1}), a);
    // Off the grid answers none.
    EXPECT_EQ(odd.GetItemWithDelta({0, 0}, {-1, 1, 0}), nullptr);
    EXPECT_EQ(odd.GetItem({5, 0}), nullptr);
    EXPECT_EQ(odd.GetItem({-1, 0}), nullptr);
    EXPECT_FALSE(odd.IsCoordCorrect({0, 3}));
    // Distance between columns 0 and 2 of row 0 is 2 on both column layouts.
    Grid even = Grid::Empty(3, 3, true, true);
    EXPECT_EQ(odd.GetDistance({0, 0}, {2, 0}), 2);
    EXPECT_EQ(even.GetDistance({0, 0}, {2, 0}), 2);
    EXPECT_EQ(odd.GetDistance({1, 1}, {1, 1}), 0);
    // The row layouts convert their own way.
    Grid evenR = Grid::Empty(3, 3, false, true);
    EXPECT_EQ(evenR.GetDistance({0, 0}, {0, 2}), 2);
    EXPECT_EQ(odd.ColumnsCount(), 3);
    EXPECT_EQ(odd.RowsCount(), 3);
}

TEST(HexGridTest, IndexerReplacesTheOccupantSetItemDoesNot) {
    Grid g = Grid::Empty(2, 2, true, false);
    auto a = Make(1), b = Make(2);
    g.SetItem(0, 1, a);
    g.Set(0, 1, b);
    EXPECT_FALSE(g.GetCoord(a).has_value());
    ASSERT_TRUE(g.GetCoord(b));
    EXPECT_EQ(*g.GetCoord(b), (Pellwick::OffsetCoord{0, 1}));

    Grid h = Grid::Empty(2, 2, true, false);
    h.SetItem(0, 1, a);
    h.SetItem(0, 1, b);
    EXPECT_TRUE(h.GetCoord(a).has_value()); // the old occupant keeps its entry
    EXPECT_EQ(h(0, 1), b);
    // An item already on the grid is refused by SetItem; outside coordinates by both setters.
    EXPECT_THROW(h.SetItem(1, 1, b), std::logic_error);
    EXPECT_THROW(h.Set(2, 0, a), std::out_of_range);
    // Emptying a cell through the indexer drops its occupant from the index.
    h.Set(0, 1, nullptr);
    EXPECT_FALSE(h.GetCoord(b).has_value());
}

TEST(HexGridTest, CloneKeepsCellsIndexAndGeometry) {
    Grid g = Grid::Empty(3, 2, true, false);
    auto a = Make(1);
    g.SetItem(2, 1, a);
    Grid c = g.Clone();
    EXPECT_EQ(c(2, 1), a);
    EXPECT_EQ(c(0, 0), nullptr);
    EXPECT_EQ(*c.GetCoord(a), (Pellwick::OffsetCoord{2, 1}));
    EXPECT_EQ(c.GetDistance({0, 0}, {2, 0}), 2);
    c.Set(2, 1, nullptr);
    EXPECT_TRUE(g.GetCoord(a).has_value()); // the copy is its own
}

TEST(HexGridTest, CoordTextAndHash) {
    EXPECT_EQ((Brevane::Coord{1, 2, 0}).ToString(), "1:2:0");
    EXPECT_EQ((Brevane::Coord{-3, 10, 4}).ToString(), "-3:10:4");
    EXPECT_EQ(std::hash<Brevane::Coord>{}({1, 23, 0}), std::hash<std::string>{}("1230"));
    std::unordered_set<Brevane::Coord> set{{1, 2, 0}, {1, 2, 0}, {2, 1, 0}};
    EXPECT_EQ(set.size(), 2u);
}

} // namespace
