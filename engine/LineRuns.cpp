#include "engine/LineRuns.h"

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"

namespace orchard {

int runLength(GameManager& gm, int x, int y, int dx, int dy, int color) {
    int run = 0;
    for (int cx = x + dx, cy = y + dy; gm.isInside(cx, cy); cx += dx, cy += dy) {
        const Board& next = gm.iBoard(cx, cy);
        if (!next.canBeMatched() || next.piece()->slotNum != color) {
            break;
        }
        ++run;
    }
    return run;
}

// Rows count only on a square board, as for the starting board.
bool makesLine(GameManager& gm, int x, int y, int color) {
    if (1 + runLength(gm, x, y, 0, 1, color) + runLength(gm, x, y, 0, -1, color) >= 3) {
        return true;
    }
    return gm.boardType == BoardType::Square &&
           1 + runLength(gm, x, y, 1, 0, color) + runLength(gm, x, y, -1, 0, color) >= 3;
}

} // namespace orchard
