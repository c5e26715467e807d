/*
 * Checks which neighbours linesThrough collects along the column and row of {3, 4} for a given
 * fruit, and when makesLine and formsLine call them a line. Each RunCase changes the shared board
 * with tokens or panels, or leaves out some sides, and lists the cells expected; cellsOf turns the
 * returned pointers into coordinates to compare.
 */
#include "GoalFixture.h"

#include "engine/Board.h"
#include "engine/LineRuns.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

using namespace orchard;
using namespace orchard::testing;

namespace {

constexpr int holePanel = 1;
constexpr int lockPanel = 2;
constexpr int rockPanel = 3;

using Cell = std::pair<int, int>;

// Around {3, 4} (a 1): apples (0) at {3, 5} and {3, 6} above it, {3, 3} below and {2, 4} left of
// it; {3, 7}, {3, 2}, {1, 4} and {4, 4} hold other fruit. No line stands anywhere.
TestBoard applesAroundTheMiddle() {
    TestBoard board;
    board.set(3, 5, "0").set(3, 6, "0").set(3, 3, "0").set(2, 4, "0");
    return board;
}

struct RunCase {
    const char* name;
    std::vector<std::pair<Cell, std::string>> puts;
    std::vector<std::array<int, 3>> panels;
    // Left empty it asks for all four sides; a case names only those it turns off.
    RunSides sides;
    // Order counts: first upwards, then downwards, each from the near cell outwards, without the
    // starting cell. {3, 5}, {3, 6}, {3, 3} is two up and one down. The row goes left first, then
    // right.
    std::vector<Cell> column;
    std::vector<Cell> row;
};

std::vector<Cell> cellsOf(const std::vector<Board*>& run) {
    std::vector<Cell> cells;
    for (const Board* cell : run) {
        cells.emplace_back(cell->x(), cell->y());
    }
    return cells;
}

} // namespace

TEST(LinesThroughACell, WalkEachSideAskedForUntilACellCannotJoin) {
    const RunCase cases[] = {
        {"every side", {}, {}, {}, {{3, 5}, {3, 6}, {3, 3}}, {{2, 4}}},
        {"a hole stops the walk", {{{3, 6}, "."}}, {{3, 6, holePanel}}, {}, {{3, 5}, {3, 3}}, {{2, 4}}},
        {"a rock stops the walk", {}, {{3, 5, rockPanel}}, {}, {{3, 3}}, {{2, 4}}},
        {"a locked apple still joins", {}, {{3, 5, lockPanel}}, {}, {{3, 5}, {3, 6}, {3, 3}}, {{2, 4}}},
        {"a colourless special stops the walk", {{{3, 6}, "F"}}, {}, {}, {{3, 5}, {3, 3}}, {{2, 4}}},
        {"a line piece of that colour joins", {{{3, 6}, "H0"}}, {}, {}, {{3, 5}, {3, 6}, {3, 3}}, {{2, 4}}},
        {"another colour stops the walk", {{{3, 3}, "3"}}, {}, {}, {{3, 5}, {3, 6}}, {{2, 4}}},
        {"towards the right",
         {{{4, 4}, "0"}, {{5, 4}, "0"}},
         {},
         {},
         {{3, 5}, {3, 6}, {3, 3}},
         {{2, 4}, {4, 4}, {5, 4}}},
        {"all but the left",
         {{{4, 4}, "0"}, {{5, 4}, "0"}},
         {},
         {.left = false},
         {{3, 5}, {3, 6}, {3, 3}},
         {{4, 4}, {5, 4}}},
        {"all but the top", {}, {}, {.top = false}, {{3, 3}}, {{2, 4}}},
        {"all but the bottom", {}, {}, {.bottom = false}, {{3, 5}, {3, 6}}, {{2, 4}}},
        {"towards the top and the right", {}, {}, {.bottom = false, .left = false}, {{3, 5}, {3, 6}}, {}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board = applesAroundTheMiddle();
        for (const auto& [cell, token] : c.puts) {
            board.set(cell.first, cell.second, token);
        }
        GoalLevel level(testLevel(c.panels), nlohmann::json::object(), board);
        // Asks about fruit 0 although {3, 4} holds a 1: the walk tells what would join if that
        // fruit stood there, so the cell's own piece does not matter.
        const LinesThrough lines = linesThrough(*level.gm, 3, 4, 0, c.sides);
        EXPECT_EQ(cellsOf(lines.column), c.column);
        EXPECT_EQ(cellsOf(lines.row), c.row);
    }
}

TEST(LinesThroughACell, MakeALineWithTwoCellsOnOneAxis) {
    GoalLevel level(testLevel(), nlohmann::json::object(), applesAroundTheMiddle());
    EXPECT_TRUE(makesLine(*level.gm, 3, 4, 0)) << "three apples stand in the column with it";
    EXPECT_FALSE(makesLine(*level.gm, 3, 4, 2)) << "no grape stands next to it";
    // With only the left side asked for, the column is empty and the row holds just {2, 4}. A line
    // needs two cells on one axis, the starting cell being its third.
    const LinesThrough onlyLeft =
        linesThrough(*level.gm, 3, 4, 0, {.top = false, .bottom = false, .right = false});
    EXPECT_FALSE(formsLine(onlyLeft.column) || formsLine(onlyLeft.row)) << "one apple to the left is no line";
}
