/*
 * Decides whether crossing lines make a bomb, and runs its blast and the two combinations a swap
 * can set off. Cells are not destroyed here directly but handed to the manager with a delay. Both
 * combinations are coroutines that keep powersRunning held to their end, merge the pieces, wait
 * out the switch, mark the two swapped cells and only then strike around them, so the blast finds
 * those two already taken.
 */
#include "pieces/BombPiece.h"

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "pieces/LinePieces.h"

namespace orchard {

bool BombPiece::shapeFound(const BoardList& x, const BoardList& y, const BoardList& trbl,
                           const BoardList& tlbr) const {
    int lines = 0;
    // Two entries and the examined cell make a line of three. Lists of 2 and 2 count as two lines
    // and give a bomb; a single list of 4 counts once and gives none.
    for (const BoardList* list : {&x, &y, &trbl, &tlbr}) {
        lines += list->size() >= 2 ? 1 : 0;
    }
    return lines >= 2;
}

// The caller destroys the bomb itself at once.
bool BombPiece::performPower(const ArrayRef& arrayRef) {
    doBombPower(arrayRef, 1);
    return false;
}

void BombPiece::doBombPower(const ArrayRef& arrayRef, int radius) {
    doBombPowerSparing(arrayRef, radius, nullptr);
}

void BombPiece::doBombPowerSparing(const ArrayRef& arrayRef, int radius, const Board* spared) {
    tell(GameEventType::blast, arrayRef);
    GameManager& manager = *gm();
    // Distances start at 1, which leaves the centre to performPower's caller or, in this class's
    // merges, to the marked destruction.
    for (Board* cell : manager.getBoardsFromDistance(arrayRef, 1, radius)) {
        if (cell != spared) {
            manager.destroyInTime(*cell, blastDelay, scorePerCube);
        }
    }
}

// With execute false this only answers whether the pair combines and starts nothing.
bool BombPiece::powerMatched(const ArrayRef& posA, const ArrayRef& posB, bool execute, GamePiece* thisGp,
                             GamePiece* otherGp) {
    if (!thisGp || !otherGp) {
        return false;
    }
    if (isLinePiece(otherGp->pd)) {
        if (execute) {
            startRoutine(doPowerMergeX(posA, posB, 1));
        }
        return true;
    }
    if (dynamic_cast<BombPiece*>(otherGp->pd)) {
        if (execute) {
            // held() shares ownership of each bomb, or gives null for one that is not in its cell,
            // so the routine can still look at them after its waits.
            startRoutine(doPowerMergeXX(posA, posB, 2, held(thisGp), held(otherGp)));
        }
        return true;
    }
    return false;
}

// The positions are taken by value because the routine outlives the call that starts it; a
// reference could dangle after the first wait.
Routine BombPiece::doPowerMergeX(ArrayRef posA, ArrayRef posB, int radius) {
    GameManager& manager = *gm();
    const auto running = manager.powersRunning.hold();
    manager.mergePieces(posA, posB, false);
    co_await wait(manager.gemSwitchSpeed);
    manager.destroyInTimeMarked(posA, blastDelay, scorePerCube);
    manager.destroyInTimeMarked(posB, blastDelay, scorePerCube);
    doBombPower(posB, radius);
    tell(GameEventType::specialsCombined, posB, combinedBombLine);
    extendIntoLines(manager.iBoard(posB));
}

// Carries the 3 x 3 square on into its three rows and three columns; the first cell of every
// sweep lies inside the square and is left to the blast.
void BombPiece::extendIntoLines(Board& centre) {
    sweep(centre, BoardDirection::Top, scorePerCube, 1);
    sweep(centre, BoardDirection::Bottom, scorePerCube, 1);
    sweep(centre, BoardDirection::Left, scorePerCube, 1);
    sweep(centre, BoardDirection::Right, scorePerCube, 1);
    for (Board* row : {centre.top, centre.bottom}) {
        // At the board's edge a neighbour is null, so a centre in a corner clears two rows and two
        // columns.
        if (row) {
            sweep(*row, BoardDirection::Left, scorePerCube, 1);
            sweep(*row, BoardDirection::Right, scorePerCube, 1);
        }
    }
    for (Board* column : {centre.left, centre.right}) {
        if (column) {
            sweep(*column, BoardDirection::Top, scorePerCube, 1);
            sweep(*column, BoardDirection::Bottom, scorePerCube, 1);
        }
    }
}

namespace {

// Off the board for a piece no longer held.
ArrayRef cellOf(const std::shared_ptr<GamePiece>& gp) {
    return gp && gp->master ? *gp->master->arrayRef : ArrayRef{-1, -1};
}

} // namespace

// The bombs may fall while they pulse; the after-blasts follow them to where they are.
Routine BombPiece::doPowerMergeXX(ArrayRef posA, ArrayRef posB, int radius, std::shared_ptr<GamePiece> thisGp,
                                  std::shared_ptr<GamePiece> otherGp) {
    GameManager& manager = *gm();
    const auto running = manager.powersRunning.hold();
    manager.mergePieces(posA, posB, true);
    co_await wait(manager.gemSwitchSpeed);
    manager.destroyInTimeMarked(posA, doubleBombFuse, scorePerCube);
    manager.destroyInTimeMarked(posB, doubleBombFuse, scorePerCube);
    GameEvents::of(engine()).emit({.type = GameEventType::specialsCombined,
                                   .x = cellOf(thisGp)[0],
                                   .y = cellOf(thisGp)[1],
                                   .toX = cellOf(otherGp)[0],
                                   .toY = cellOf(otherGp)[1],
                                   .kind = std::string(combinedBombs)});
    for (const std::shared_ptr<GamePiece>& bomb : {thisGp, otherGp}) {
        // A bomb waiting for its after-blast must take no more input.
        if (bomb) {
            bomb->inputLocked = true;
        }
    }
    doBombPower(posA, radius);
    doBombPower(posB, radius);
    co_await wait(doubleBombAfterBlast);
    for (const std::shared_ptr<GamePiece>& bomb : {thisGp, otherGp}) {
        // The shared pointer keeps the piece readable after the wait, but a bomb without a cell
        // has nowhere to blast from and is passed over.
        if (bomb && bomb->master) {
            doBombPower(*bomb->master->arrayRef, 1);
        }
    }
}

} // namespace orchard
