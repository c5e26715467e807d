#include "pieces/SpecialPieceKind.h"

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "platform/Engine.h"

#include <vector>

namespace orchard {

// The special appears where the lines were found; it is locked for a moment so that the rest of
// the same match cannot destroy it.
bool SpecialPieceKind::matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY,
                                       BoardList& linkedCubesTRBL, BoardList& linkedCubesTLBR) {
    if (!shapeFound(linkedCubesX, linkedCubesY, linkedCubesTRBL, linkedCubesTLBR)) {
        return false;
    }
    GameManager& manager = *gm();
    Board& cell = manager.iBoard(xPos, yPos);
    if (keepsColour()) {
        cell.convertToSpecial(this);
    } else {
        cell.convertToSpecial(this, 0);
    }
    cell.panelHit();
    manager.lockJustCreated(xPos, yPos, justMadeLockTime);
    if (const int baskets = basketsForMaking(); baskets > 0) {
        GameEvents::of(engine()).emit(
            {.type = GameEventType::basketsWon, .x = xPos, .y = yPos, .amount = baskets});
    }
    return true;
}

void SpecialPieceKind::tell(GameEventType type, const ArrayRef& at, std::string_view kind) {
    GameEvents::of(engine()).emit({.type = type, .x = at[0], .y = at[1], .kind = std::string(kind)});
}

void SpecialPieceKind::sweep(Board& from, BoardDirection direction, int mScore, int skipped) {
    const std::vector<Board*> cells = from.getAllBoardInDirection(direction);
    for (size_t k = static_cast<size_t>(skipped); k < cells.size(); ++k) {
        gm()->destroyInTime(*cells[k], sweepStep * static_cast<float>(k), mScore);
    }
}

// Offsets of zero name a cell of the centre's row or column twice or four times; handing it
// over once keeps a rock there from being struck again by the same wave.
void SpecialPieceKind::diamondWave(const ArrayRef& centre, int mScore) {
    GameManager& manager = *gm();
    for (int i = 0; i < manager.boardWidth; ++i) {
        for (int j = 0; j < manager.boardHeight; ++j) {
            const float delay = waveStep * static_cast<float>(i + j);
            const ArrayRef reached[] = {{centre[0] - i, centre[1] - j},
                                        {centre[0] + i, centre[1] + j},
                                        {centre[0] - i, centre[1] + j},
                                        {centre[0] + i, centre[1] - j}};
            for (size_t n = 0; n < 4; ++n) {
                bool seen = false;
                for (size_t m = 0; m < n; ++m) {
                    seen = seen || reached[m] == reached[n];
                }
                if (!seen && manager.isInside(reached[n][0], reached[n][1])) {
                    manager.destroyInTime(reached[n], delay, mScore);
                }
            }
        }
    }
}

std::shared_ptr<GamePiece> held(GamePiece* gp) {
    if (!gp || !gp->master) {
        return nullptr;
    }
    const std::shared_ptr<GamePiece>& inCell = gp->master->piece();
    return inCell.get() == gp ? inCell : nullptr;
}

} // namespace orchard
