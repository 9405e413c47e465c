// Hex cells stored in a rectangular array, and their neighbourhoods.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "framework/utility/HexCoordinate.h"

using Hex = Vantor::Utility::HexCoordinate;
using Cell = Hex::Cell;

namespace {

// Steps between two cells in logic coordinates, where the implied third axis is -(x + y). Each
// step changes two of the three axes by one, hence the halving. From (2,2) to (3,1) the sum is 1 +
// 1 + 0, so 1 step; to (3,3) it is 1 + 1 + 2, so 2 steps.
int HexDistance(Cell a, Cell b) {
    const int dx = b.x - a.x, dy = b.y - a.y;
    return (std::abs(dx) + std::abs(dy) + std::abs(dx + dy)) / 2;
}

TEST(HexCoordinateTest, LogicAndArrayCellsConvertBothWays) {
    struct Case {
        Cell logic, array;
    };
    // Array x is logic x plus y / 2 truncated toward zero, and y stays as it is. (2,3) gives 2 + 1
    // = 3, and (2,-3) gives 2 - 1 = 1, where rounding down would have given 0.
    const Case cases[] = {{{0, 0}, {0, 0}}, {{2, 3}, {3, 3}}, {{-1, 4}, {1, 4}}, {{2, -3}, {1, -3}}, {{0, 1}, {0, 1}}};
    for (const Case& c : cases) {
        EXPECT_EQ(Hex::LogicToArray(c.logic), c.array) << c.logic.x << "," << c.logic.y;
        EXPECT_EQ(Hex::ArrayToLogic(c.array), c.logic) << c.array.x << "," << c.array.y;
    }
}

TEST(HexCoordinateTest, RingsReachEveryCellWithinTheStepsOnce) {
    // Comparing vectors pins the neighbour order as well as the set, so reordering the directions
    // breaks this test.
    EXPECT_EQ(Hex::GetLogicAround({2, 2}), (std::vector<Cell>{{3, 2}, {1, 2}, {2, 3}, {2, 1}, {3, 1}, {1, 3}}));
    EXPECT_EQ(Hex::GetLogicAround({2, 2}, 1), Hex::GetLogicAround({2, 2}));
    EXPECT_TRUE(Hex::GetLogicAround({2, 2}, 0).empty());

    const Cell centre{1, -2};
    const std::vector<Cell> ring = Hex::GetLogicAround(centre, 3);
    // Ring k holds 6k cells, and the centre itself is left out.
    EXPECT_EQ(ring.size(), 6u + 12u + 18u);
    std::set<std::pair<int, int>> distinct;
    for (size_t i = 0; i < ring.size(); ++i) {
        const int d = HexDistance(centre, ring[i]);
        EXPECT_TRUE(d >= 1 && d <= 3);
        if (i > 0) {
            EXPECT_LE(HexDistance(centre, ring[i - 1]), d) << "nearest first";
        }
        distinct.insert({ring[i].x, ring[i].y});
    }
    // There are exactly 36 cells at distances 1 to 3, so 36 distinct results in that range prove
    // that none is missing or repeated.
    EXPECT_EQ(distinct.size(), ring.size());
}

TEST(HexCoordinateTest, ArrayFormsConvertThroughLogicAndTheBoundedFormClips) {
    const Cell arrayCell{1, 1};
    std::vector<Cell> expected;
    for (Cell c : Hex::GetLogicAround(Hex::ArrayToLogic(arrayCell))) expected.push_back(Hex::LogicToArray(c));
    EXPECT_EQ(Hex::GetArrayAround(arrayCell), expected);
    EXPECT_EQ(Hex::GetArrayAround(arrayCell, 2).size(), 18u);

    const Cell size{3, 2};
    const std::vector<Cell> corner = Hex::GetArrayAroundReal({0, 0}, size);
    // Of the six neighbours of (0,0), four have a negative x or y in array form and are dropped.
    // The two that remain keep their relative order.
    EXPECT_EQ(corner, (std::vector<Cell>{{1, 0}, {0, 1}}));
    const std::vector<Cell> wide = Hex::GetArrayAroundReal({1, 0}, size, 2);
    EXPECT_TRUE(std::all_of(wide.begin(), wide.end(), [&](Cell c) { return c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y; }));
    EXPECT_EQ(wide.size(), 5u);  // the whole 3x2 array but the centre
}

}  // namespace
