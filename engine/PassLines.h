#pragma once

#include "engine/LineRuns.h"

#include <cstdint>
#include <vector>

namespace orchard {

class GameManager;

// The lines of three or more through each cell, as one pass of the board checker finds them.
// Every kind of piece asks the same cell the same question in a pass, and the answer holds until
// a match changes the board, so it is worked out once per cell.
class PassLines {
public:
    // The row and column runs through {x, y} of this colour that make a line with the cell; a run
    // too short for a line comes back empty.
    const LinesThrough& formed(GameManager& gm, int x, int y, int color);
    // A new pass begins, or a match has just changed the board.
    void forget() { ++pass; }

private:
    struct Found {
        uint64_t pass = 0;
        int color = 0;
        LinesThrough lines;
    };
    std::vector<Found> found;
    uint64_t pass = 1;
};

} // namespace orchard
