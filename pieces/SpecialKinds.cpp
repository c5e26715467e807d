#include "pieces/SpecialKinds.h"

#include "engine/Board.h"
#include "engine/GameManager.h"

namespace orchard {

namespace {

bool holdsAtLeast(const BoardList& list, size_t count) {
    return list.size() >= count;
}

bool anyHoldsAtLeast(std::initializer_list<const BoardList*> lists, size_t count) {
    for (const BoardList* list : lists) {
        if (holdsAtLeast(*list, count)) {
            return true;
        }
    }
    return false;
}

} // namespace

// The special appears where the lines were found; it is locked for a moment so that the rest of
// the same match cannot destroy it.
bool SpecialPieceKind::matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY,
                                       BoardList& linkedCubesTRBL, BoardList& linkedCubesTLBR) {
    if (!shapeFound(linkedCubesX, linkedCubesY, linkedCubesTRBL, linkedCubesTLBR)) {
        return false;
    }
    GameManager* manager = gm();
    Board& cell = manager->iBoard(xPos, yPos);
    cell.convertToSpecial(this);
    cell.panelHit();
    manager->lockJustCreated(xPos, yPos, 0.3f);
    return true;
}

// The lists never hold the examined cell, so three cells in a list make a line of four.
bool HorizontalPiece::shapeFound(const BoardList&, const BoardList& y, const BoardList&,
                                 const BoardList&) const {
    return holdsAtLeast(y, 3);
}

bool VerticalPiece::shapeFound(const BoardList& x, const BoardList&, const BoardList&,
                               const BoardList&) const {
    return holdsAtLeast(x, 3);
}

bool BombPiece::shapeFound(const BoardList& x, const BoardList& y, const BoardList& trbl,
                           const BoardList& tlbr) const {
    int crossing = 0;
    for (const BoardList* list : {&x, &y, &trbl, &tlbr}) {
        crossing += holdsAtLeast(*list, 2) ? 1 : 0;
    }
    return crossing >= 2;
}

bool SpecialFive::shapeFound(const BoardList& x, const BoardList& y, const BoardList& trbl,
                             const BoardList& tlbr) const {
    return anyHoldsAtLeast({&x, &y, &trbl, &tlbr}, 4);
}

bool SpecialSix::shapeFound(const BoardList& x, const BoardList& y, const BoardList& trbl,
                            const BoardList& tlbr) const {
    return anyHoldsAtLeast({&x, &y, &trbl, &tlbr}, 5);
}

bool TreasurePiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) {
    return false;
}

} // namespace orchard
