/*
 * Remembers the lines through each cell, stamped with the pass and colour they were found for, so
 * raising the pass number makes every entry stale without clearing it.
 */
#include "engine/PassLines.h"

#include "engine/GameManager.h"

namespace orchard {

const LinesThrough& PassLines::formed(GameManager& gm, int x, int y, int color) {
    const auto cell = static_cast<size_t>(y * gm.boardWidth + x);
    // Entries run row by row: on a board 9 wide, {2, 3} is entry 29.
    if (found.size() <= cell) {
        found.resize(static_cast<size_t>(gm.boardWidth * gm.boardHeight));
    }
    Found& entry = found[cell];
    // New entries carry pass 0 while counting starts at 1, so an unfilled one never matches.
    if (entry.pass == pass && entry.color == color) {
        return entry.lines;
    }
    entry.pass = pass;
    entry.color = color;
    entry.lines = linesThrough(gm, x, y, color);
    if (!formsLine(entry.lines.column)) {
        entry.lines.column.clear();
    }
    if (!formsLine(entry.lines.row)) {
        entry.lines.row.clear();
    }
    return entry.lines;
}

} // namespace orchard
