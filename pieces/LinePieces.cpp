/*
 * Fires a line piece's row or column and, when two line pieces are swapped, both through one cell.
 * LinePiece holds the shared flow and leaves the direction to the derived kind through ownLine and
 * crossingLine, which announce the line and then sweep it by delayed destruction.
 */
#include "pieces/LinePieces.h"

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"

namespace orchard {

// A null kind gives false, since dynamic_cast of a null pointer yields null.
bool isLinePiece(const PieceDefinition* kind) {
    return dynamic_cast<const HorizontalPiece*>(kind) || dynamic_cast<const VerticalPiece*>(kind);
}

// The caller destroys the line piece itself at once.
bool LinePiece::performPower(const ArrayRef& arrayRef) {
    ownLine(arrayRef);
    return false;
}

bool LinePiece::powerMatched(const ArrayRef& posA, const ArrayRef& posB, bool execute, GamePiece* thisGp,
                             GamePiece* otherGp) {
    // A bomb partner is refused here; BombPiece::powerMatched answers for that pair.
    if (!thisGp || !otherGp || !isLinePiece(otherGp->pd)) {
        return false;
    }
    if (execute) {
        startRoutine(doPowerMergeHV(posA, posB, thisGp->master, otherGp->master));
    }
    return true;
}

// Whichever kind runs this, the cross is the same; only which line starts first differs.
Routine LinePiece::doPowerMergeHV(ArrayRef posA, ArrayRef posB, Board* thisBd, Board* otherBd) {
    GameManager& manager = *gm();
    const auto running = manager.powersRunning.hold();
    manager.mergePieces(posA, posB, false);
    co_await wait(manager.gemSwitchSpeed);
    // Both are marked before the sweeps, so a line passing through their cells finds them taken.
    manager.destroyInTimeMarked(*thisBd, blastDelay, scorePerCube);
    manager.destroyInTimeMarked(*otherBd, blastDelay, scorePerCube);
    tell(GameEventType::specialsCombined, posB, combinedLines);
    ownLine(posB);
    crossingLine(posB);
}

void LinePiece::sweepRow(const ArrayRef& at) {
    Board& from = gm()->iBoard(at);
    // Both arms start from the same cell and keep the same pace: the third cell in each list goes
    // after 2 * sweepStep.
    sweep(from, BoardDirection::Left, scorePerCube);
    sweep(from, BoardDirection::Right, scorePerCube);
}

void LinePiece::sweepColumn(const ArrayRef& at) {
    Board& from = gm()->iBoard(at);
    sweep(from, BoardDirection::Top, scorePerCube);
    sweep(from, BoardDirection::Bottom, scorePerCube);
}

// The lists never hold the examined cell, so three cells in a list make a line of four.
bool HorizontalPiece::shapeFound(const BoardList&, const BoardList& y, const BoardList&,
                                 const BoardList&) const {
    return y.size() >= 3;
}

void HorizontalPiece::doHorizontalPower(const ArrayRef& arrayRef) {
    tell(GameEventType::lineFired, arrayRef, "row");
    sweepRow(arrayRef);
}

// Sends lineCrossed, not lineFired, so listeners can tell the second line of a cross from a
// piece's own.
void HorizontalPiece::crossingLine(const ArrayRef& at) {
    tell(GameEventType::lineCrossed, at, "column");
    sweepColumn(at);
}

bool VerticalPiece::shapeFound(const BoardList& x, const BoardList&, const BoardList& trbl,
                               const BoardList& tlbr) const {
    // A diagonal of four makes this kind too; a vertical one is left to HorizontalPiece.
    return x.size() >= 3 || tlbr.size() >= 3 || trbl.size() >= 3;
}

void VerticalPiece::doVerticalPower(const ArrayRef& arrayRef) {
    tell(GameEventType::lineFired, arrayRef, "column");
    sweepColumn(arrayRef);
}

void VerticalPiece::crossingLine(const ArrayRef& at) {
    tell(GameEventType::lineCrossed, at, "row");
    sweepRow(at);
}

} // namespace orchard
