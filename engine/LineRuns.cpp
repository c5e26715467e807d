/*
 * Gathers the same-coloured cells running straight out from a position, to tell whether a piece of
 * that colour there would complete a line.
 */
#include "engine/LineRuns.h"

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"

namespace orchard {

namespace {

// The cells a line needs besides the one it runs through.
constexpr size_t lineNeighbours = 2;

// Stops at the board's edge or the first cell that does not fit. The starting cell is not tested,
// so a colour can be tried where it does not stand yet.
void walk(GameManager& gm, int x, int y, int dx, int dy, int color, std::vector<Board*>& into) {
    for (int cx = x + dx, cy = y + dy; gm.isInside(cx, cy); cx += dx, cy += dy) {
        Board& next = gm.iBoard(cx, cy);
        if (!next.canBeMatched() || next.piece()->slotNum != color) {
            return;
        }
        into.push_back(&next);
    }
}

} // namespace

// Opposite arms share one list: one fitting cell above and one below give a column of 2, enough
// for formsLine.
LinesThrough linesThrough(GameManager& gm, int x, int y, int color, RunSides sides) {
    LinesThrough lines;
    if (sides.top) {
        walk(gm, x, y, 0, 1, color, lines.column);
    }
    if (sides.bottom) {
        walk(gm, x, y, 0, -1, color, lines.column);
    }
    // Boards of other types are searched along the column only.
    if (gm.boardType != BoardType::Square) {
        return lines;
    }
    if (sides.left) {
        walk(gm, x, y, -1, 0, color, lines.row);
    }
    if (sides.right) {
        walk(gm, x, y, 1, 0, color, lines.row);
    }
    return lines;
}

bool formsLine(const std::vector<Board*>& run) {
    return run.size() >= lineNeighbours;
}

bool makesLine(GameManager& gm, int x, int y, int color) {
    const LinesThrough lines = linesThrough(gm, x, y, color);
    return formsLine(lines.column) || formsLine(lines.row);
}

} // namespace orchard
