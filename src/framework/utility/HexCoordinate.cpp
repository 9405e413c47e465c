/*
 * Converts between the two hex coordinate forms and finds the cells around a position. Neighbour
 * offsets are defined on logic cells only, so the array forms convert to logic, search there and
 * convert back, and the Real forms then drop what falls outside the array.
 */
#include "framework/utility/HexCoordinate.h"

#include <algorithm>
#include <set>
#include <utility>

namespace Vantor::Utility {
namespace {

using Cell = HexCoordinate::Cell;

std::vector<Cell> ToArray(std::vector<Cell> logic) {
    for (Cell& c : logic) c = HexCoordinate::LogicToArray(c);
    return logic;
}

// Filtering comes after the search, so rings may pass through cells outside the array and the
// order of the rest is kept.
std::vector<Cell> InsideOf(std::vector<Cell> cells, Cell size) {
    std::erase_if(cells, [&](Cell c) { return c.x < 0 || c.y < 0 || c.x >= size.x || c.y >= size.y; });
    return cells;
}

}  // namespace

// Logic (1, 3) is stored at array (2, 3). ArrayToLogic subtracts the same y / 2, so the two undo
// each other for negative rows as well.
Cell HexCoordinate::LogicToArray(Cell logic) { return {logic.x + logic.y / 2, logic.y}; }

Cell HexCoordinate::ArrayToLogic(Cell array) { return {array.x - array.y / 2, array.y}; }

std::vector<Cell> HexCoordinate::GetLogicAround(Cell logic) {
    const int x = logic.x, y = logic.y;
    return {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}, {x + 1, y - 1}, {x - 1, y + 1}};
}

// Breadth-first walk: each step expands only the cells found in the previous one. One step gives 6
// cells, two give 18, and a count of 0 or less gives none.
std::vector<Cell> HexCoordinate::GetLogicAround(Cell logic, int count) {
    std::vector<Cell> reached;
    std::set<std::pair<int, int>> seen{{logic.x, logic.y}};
    std::vector<Cell> ring{logic};
    for (int step = 0; step < count; ++step) {
        std::vector<Cell> next;
        for (Cell c : ring) {
            for (Cell n : GetLogicAround(c)) {
                // `seen` starts with the centre, so neither it nor a cell reached by two routes is
                // listed twice.
                if (!seen.insert({n.x, n.y}).second) continue;
                reached.push_back(n);
                next.push_back(n);
            }
        }
        ring = std::move(next);
    }
    return reached;
}

std::vector<Cell> HexCoordinate::GetArrayAround(Cell array) { return ToArray(GetLogicAround(ArrayToLogic(array))); }

std::vector<Cell> HexCoordinate::GetArrayAround(Cell array, int count) {
    return ToArray(GetLogicAround(ArrayToLogic(array), count));
}

std::vector<Cell> HexCoordinate::GetArrayAroundReal(Cell array, Cell size) { return InsideOf(GetArrayAround(array), size); }

std::vector<Cell> HexCoordinate::GetArrayAroundReal(Cell array, Cell size, int count) {
    return InsideOf(GetArrayAround(array, count), size);
}

}  // namespace Vantor::Utility
