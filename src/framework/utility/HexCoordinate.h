#pragma once
// A hex grid kept in a rectangular array. A logic cell (x, y) sits at array
// cell (x + y / 2, y), the division rounded toward zero; its six neighbours
// are (x+1, y), (x-1, y), (x, y+1), (x, y-1), (x+1, y-1), (x-1, y+1).
// Ring forms walk outward `count` steps and list every cell reached once,
// nearest first, without the centre.

#include <vector>

namespace Vantor::Utility {

struct HexCoordinate {
    // A cell position, logic or array as the operation says.
    struct Cell {
        int x = 0, y = 0;
        constexpr bool operator==(const Cell&) const = default;
    };

    // Where a logic cell is stored in the array.
    static Cell LogicToArray(Cell logic);
    // The logic cell stored at an array cell.
    static Cell ArrayToLogic(Cell array);
    // The six neighbours of a logic cell, in the order above.
    static std::vector<Cell> GetLogicAround(Cell logic);
    // Logic cells within `count` steps.
    static std::vector<Cell> GetLogicAround(Cell logic, int count);
    // The neighbours of an array cell, as array cells.
    static std::vector<Cell> GetArrayAround(Cell array);
    static std::vector<Cell> GetArrayAround(Cell array, int count);
    // As GetArrayAround, keeping only cells inside an array of `size` (x columns, y rows).
    static std::vector<Cell> GetArrayAroundReal(Cell array, Cell size);
    static std::vector<Cell> GetArrayAroundReal(Cell array, Cell size, int count);
};

}  // namespace Vantor::Utility
