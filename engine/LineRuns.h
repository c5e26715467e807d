#pragma once

#include <vector>

namespace orchard {

class Board;
class GameManager;

// Which sides of a cell to walk. A piece swapped in from a neighbour leaves out the side it came
// from, and the start-board cleaner walks only towards the cells it has not dealt yet.
struct RunSides {
    bool top = true;
    bool bottom = true;
    bool left = true;
    bool right = true;
};

// The cells that would join a line of one colour through a cell, not counting the cell itself.
struct LinesThrough {
    std::vector<Board*> column; // towards its top neighbour, nearest first, then towards its bottom one
    std::vector<Board*> row;    // towards its left neighbour, nearest first, then towards its right one
};

// Walks each side asked for from {x, y} and stops at the first cell that is off the board, may not
// be matched now (see Board::canBeMatched) or holds another colour. Rows count only on a square
// board.
LinesThrough linesThrough(GameManager& gm, int x, int y, int color, RunSides sides = {});

// Whether these cells make a line of three or more with the cell they run through.
bool formsLine(const std::vector<Board*>& run);

// Whether a piece of this colour at {x, y} would stand in a line of three or more.
bool makesLine(GameManager& gm, int x, int y, int color);

} // namespace orchard
