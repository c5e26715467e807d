#include "engine/BoardPanel.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/LineRuns.h"
#include "engine/PieceDefinition.h"
#include "engine/PieceTracker.h"
#include "engine/SwapBooster.h"
#include "platform/Engine.h"

namespace orchard {

namespace {

// A piece whose power has started takes no input: it is marked, or its power locked it.
bool takesNoInput(const Board& cell) {
    return cell.piece()->markedForDestroy || cell.piece()->inputLocked;
}

} // namespace

// The four power questions, in the order both the swap and the move search ask them.
bool GameManager::askPowerSwaps(Board& first, Board& second, bool execute) {
    PieceDefinition* k1 = first.pd();
    PieceDefinition* k2 = second.pd();
    GamePiece* g1 = first.piece().get();
    GamePiece* g2 = second.piece().get();
    const int x1 = first.x(), y1 = first.y(), x2 = second.x(), y2 = second.y();
    return k1->powerMatched(x1, y1, x2, y2, execute, k1, k2) ||
           k2->powerMatched(x1, y1, x2, y2, execute, k2, k1) ||
           k1->powerMatched(*first.arrayRef, *second.arrayRef, execute, g1, g2) ||
           k2->powerMatched(*first.arrayRef, *second.arrayRef, execute, g2, g1);
}

void GameManager::draggedFromHere(const ArrayRef& pos, const ArrayRef& partner) {
    if ((moveOnlyAfterSettle && !checkedPossibleMove) || !canMove || !mayStartMove()) {
        return;
    }
    if (!isInside(partner[0], partner[1]) || !isInside(pos[0], pos[1])) {
        return;
    }
    Board& first = iBoard(pos);
    Board& second = iBoard(partner);
    if (!first.panel->isSwitchable() || !second.panel->isSwitchable()) {
        return;
    }
    if (first.isFalling || second.isFalling || !first.isFilled() || !second.isFilled()) {
        return;
    }
    if (takesNoInput(first) || takesNoInput(second)) {
        return;
    }
    if (askPowerSwaps(first, second, true)) {
        playerMadeAMove();
        return;
    }
    startRoutine(switchPositions(pos[0], pos[1], partner[0], partner[1]));
}

// A swapped piece makes a line only if it may stand in one: worms and colourless specials never do,
// whatever colour index they carry. It has landed, so every side of it counts.
bool GameManager::swapMakesLine(Board& cell) {
    if (!cell.isFilled() || cell.pd()->isSpecial || !cell.panel->isMatchable() || cell.justCreated() ||
        cell.piece()->markedForDestroy || !cell.panel->isSwitchable()) {
        return false;
    }
    const LinesThrough lines = linesThrough(*this, cell.x(), cell.y(), cell.piece()->slotNum);
    return formsLine(lines.column) || formsLine(lines.row);
}

namespace {

// A power may destroy a swapped piece while it moves, and gravity may then refill its cell.
bool stillHolds(const Board& cell, const std::shared_ptr<GamePiece>& piece) {
    return cell.piece() == piece && cell.isFilled();
}

// Only a cell that still holds its swapped piece is the swap's to release; any other cell is
// already in the hands of gravity.
void release(Board& cell, const std::shared_ptr<GamePiece>& piece) {
    if (stillHolds(cell, piece)) {
        cell.isFalling = false;
        cell.isActive = true;
    }
}

} // namespace

Routine GameManager::switchPositions(int posX1, int posY1, int posX2, int posY2) {
    SwapBooster* tray = scene().findComponent<SwapBooster>();
    GameEvents::of(engine()).emit(
        {.type = GameEventType::swapStarted, .x = posX1, .y = posY1, .toX = posX2, .toY = posY2});
    Board& first = iBoard(posX1, posY1);
    Board& second = iBoard(posX2, posY2);
    first.isFalling = true;
    second.isFalling = true;
    exchangePieces(first, second);
    const std::shared_ptr<GamePiece> inFirst = first.piece();
    const std::shared_ptr<GamePiece> inSecond = second.piece();
    first.applyTweening(gemSwitchSpeed);
    second.applyTweening(gemSwitchSpeed);
    {
        // Counted against the move limit until it stands or is taken back.
        const auto swapping = swapsUnderWay.hold();
        co_await wait(gemSwitchSpeed);
    }
    const bool bothKept = stillHolds(first, inFirst) && stillHolds(second, inSecond);
    const bool lineMade = (stillHolds(first, inFirst) && swapMakesLine(first)) ||
                          (stillHolds(second, inSecond) && swapMakesLine(second));
    const bool handArmed = tray && tray->keepsNextSwap();
    if (bothKept && !lineMade && !handArmed) {
        startRoutine(revertMove(posX1, posY1, posX2, posY2));
        co_return;
    }
    release(first, inFirst);
    release(second, inSecond);
    // A swap that lost a piece to a power and makes no line is no move, and has nothing to swap back.
    if (!lineMade && !bothKept) {
        co_return;
    }
    playerMadeAMove();
    // Matched now, before gravity can pull a piece of the line away: a counted move always matches.
    checkSwappedCells(first, second);
    if (handArmed) {
        tray->spend();
    }
}

Routine GameManager::revertMove(int posX1, int posY1, int posX2, int posY2) {
    GameEvents::of(engine()).emit(
        {.type = GameEventType::swapBack, .x = posX1, .y = posY1, .toX = posX2, .toY = posY2});
    canMove = false;
    Board& first = iBoard(posX1, posY1);
    Board& second = iBoard(posX2, posY2);
    exchangePieces(first, second);
    const std::shared_ptr<GamePiece> inFirst = first.piece();
    const std::shared_ptr<GamePiece> inSecond = second.piece();
    first.applyTweening(gemSwitchSpeed);
    second.applyTweening(gemSwitchSpeed);
    co_await wait(gemSwitchSpeed);
    release(first, inFirst);
    release(second, inSecond);
    // A level that ended during the swap back keeps the player out.
    canMove = gameState == GameState::GameActive;
}

namespace {

// A piece that would move in from a neighbour leaves out the side it came from: its own cell.
RunSides sidesAfterMove(Check arrival) {
    switch (arrival) {
    case Check::UP:
        return {.bottom = false};
    case Check::DOWN:
        return {.top = false};
    case Check::LEFT:
        return {.right = false};
    case Check::RIGHT:
        return {.left = false};
    default:
        return {};
    }
}

} // namespace

bool GameManager::checkThisPosition(int xPos, int yPos, int mType, Check dir) {
    if (!isInside(xPos, yPos)) {
        return false;
    }
    Board& cell = iBoard(xPos, yPos);
    if (!cell.isFilled() || !cell.panel->isSwitchable()) {
        return false;
    }
    const LinesThrough lines = linesThrough(*this, xPos, yPos, mType, sidesAfterMove(dir));
    return formsLine(lines.column) || formsLine(lines.row);
}

bool GameManager::checkThisPosition(Board* cell, int type, Check dir) {
    if (!cell || !cell->isFilled()) {
        return false;
    }
    return checkThisPosition(cell->x(), cell->y(), type, dir);
}

} // namespace orchard
