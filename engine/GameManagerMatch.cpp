/*
 * Clears matched cells with their score and splash damage, destroys cells after a delay, and
 * slides two pieces into each other's places. The overloads turn a cell, position or piece into
 * the form the coroutine needs and start it; the waiting and the checks after it are in the
 * coroutines. Both destroy routines hold powersRunning until they end, so boardIsSettled stays
 * false and no hint search or reshuffle begins between their steps.
 */
#include "engine/BoardPanel.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/PieceDefinition.h"
#include "engine/PieceTracker.h"
#include "platform/Engine.h"

namespace orchard {

// The match stands only if the kind at checkNum accepts the four lists. The cell at xPos, yPos is
// scored and splashed here, but destroyBox is called only on the listed cells.
void GameManager::validateMatch(int checkNum, int xPos, int yPos, BoardList& linkedCubesX,
                                BoardList& linkedCubesY, BoardList& linkedCubesTRBL,
                                BoardList& linkedCubesTLBR) {
    PieceDefinition* kind = pieceTypes[static_cast<size_t>(checkNum)];
    if (!kind->matchConditions(xPos, yPos, linkedCubesX, linkedCubesY, linkedCubesTRBL, linkedCubesTLBR)) {
        return;
    }
    passLines.forget();
    GameEvents::of(engine()).emit(
        {.type = GameEventType::match, .x = xPos, .y = yPos, .kind = kind->kindName()});
    const int num = kind->scorePerCube;
    // The combo rises before any scoring because increaseScore multiplies by it: at combo 5 the
    // factor is 5 / 10 + 1.5 = 2, so 100 from onScoreIssue becomes 200.
    increaseCombo();
    increaseScore(num, xPos, yPos);
    splashFromHere(xPos, yPos);
    for (BoardList* list : {&linkedCubesX, &linkedCubesY, &linkedCubesTRBL, &linkedCubesTLBR}) {
        for (Board* cell : *list) {
            cell->destroyBox();
            splashFromHere(cell->x(), cell->y());
            increaseScore(num, cell->x(), cell->y());
        }
        // The lists belong to the caller, which gets them back empty after a match and untouched
        // after a refusal.
        list->clear();
    }
}

// Damage adds up over calls: a neighbour bordering two cells of one match is hit once for each.
void GameManager::splashFromHere(int x, int y) {
    for (Board* neighbour : iBoard(x, y).allNeighbourBoards) {
        neighbour->SplashDamage();
    }
}

void GameManager::destroyInTime(Board& cell, float delay, int mScore) {
    startRoutine(destroyInTimeRoutine(&cell, delay, mScore));
}

void GameManager::destroyInTime(const ArrayRef& arrayRef, float delay, int mScore) {
    destroyInTime(iBoard(arrayRef), delay, mScore);
}

void GameManager::destroyInTime(int x, int y, float delay, int mScore) {
    destroyInTime(iBoard(x, y), delay, mScore);
}

// The piece is used only to find its cell now. The delayed hit then stays with that cell, while
// destroyInTimeMarked follows the piece.
void GameManager::destroyInTime(GamePiece& gp, float delay, int mScore) {
    destroyInTime(*gp.master, delay, mScore);
}

void GameManager::destroyInTimeMarked(int x, int y, float delay, int mScore) {
    startRoutine(destroyInTimeMarkedRoutine(x, y, delay, mScore));
}

void GameManager::destroyInTimeMarked(const ArrayRef& arrayRef, float delay, int mScore) {
    destroyInTimeMarked(arrayRef[0], arrayRef[1], delay, mScore);
}

void GameManager::destroyInTimeMarked(GamePiece& gp, float delay, int mScore) {
    destroyInTimeMarked(*gp.master->arrayRef, delay, mScore);
}

void GameManager::destroyInTimeMarked(Board& cell, float delay, int mScore) {
    destroyInTimeMarked(*cell.arrayRef, delay, mScore);
}

void GameManager::lockJustCreated(int x, int y, float time) {
    startRoutine(lockJustCreatedRoutine(x, y, time));
}

void GameManager::mergePieces(int posX1, int posY1, int posX2, int posY2, bool both) {
    startRoutine(mergePiecesRoutine(posX1, posY1, posX2, posY2, both));
}

void GameManager::mergePieces(const ArrayRef& posA, const ArrayRef& posB, bool both) {
    mergePieces(posA[0], posA[1], posB[0], posB[1], both);
}

Routine GameManager::destroyInTimeRoutine(Board* cell, float delay, int mScore) {
    const auto running = powersRunning.hold();
    // A marked piece already has its own timed destruction under way, so this one gives up before
    // waiting.
    if (cell->isFilled() && cell->piece()->markedForDestroy) {
        co_return;
    }
    co_await wait(delay);
    // The cell is asked again because its content may have changed during the wait. Scoring
    // precedes destroyBox because it depends on the piece still being there.
    if (cell->isFilled() && cell->pd()->isDestructible) {
        increaseScore(mScore, cell->x(), cell->y());
    }
    cell->destroyBox();
    if (!cell->panel->isDestructible()) {
        cell->panelHit();
    }
}

// The piece may be moved while it waits, so the cell is looked up again through the piece.
Routine GameManager::destroyInTimeMarkedRoutine(int x, int y, float delay, int mScore) {
    const auto running = powersRunning.hold();
    Board& start = iBoard(x, y);
    if (!start.isFilled()) {
        // boardIsSettled refuses any cell with isFalling set, so the flag must not stay on an
        // empty cell.
        start.isFalling = false;
        co_return;
    }
    // The shared pointer keeps the record alive through the wait, even if its cell lets go of it.
    std::shared_ptr<GamePiece> remembered = start.piece();
    if (remembered->markedForDestroy) {
        co_return;
    }
    // Marked before the wait, so a second call on the same piece returns above, and swaps refuse
    // it meanwhile.
    remembered->markedForDestroy = true;
    remembered->inputLocked = true;
    co_await wait(delay);
    Board& now = *remembered->master;
    // Destroyed meanwhile by something else: the cell may already hold a new piece, which stays.
    if (!remembered->pd || now.piece() != remembered) {
        co_return;
    }
    if (now.isFilled()) {
        increaseScore(mScore, now.x(), now.y());
    }
    now.destroyMarked();
    if (!now.panel->isDestructible()) {
        now.panelHit();
    }
}

// While justCreated is set the piece makes no line by a swap and the board does not count as
// settled. The unlocking goes through master, so it reaches the cell the piece is in after the
// wait.
Routine GameManager::lockJustCreatedRoutine(int x, int y, float time) {
    Board& cell = iBoard(x, y);
    if (!cell.isFilled()) {
        co_return;
    }
    std::shared_ptr<GamePiece> remembered = cell.piece();
    remembered->justCreated = true;
    cell.isActive = false;
    co_await wait(time);
    remembered->justCreated = false;
    remembered->master->isActive = true;
}

void GameManager::exchangePieces(Board& a, Board& b) {
    // Both pieces are held before either cell is written; otherwise the first setPiece would lose
    // one of them.
    std::shared_ptr<GamePiece> first = a.piece();
    std::shared_ptr<GamePiece> second = b.piece();
    a.setPiece(second);
    b.setPiece(first);
}

Routine GameManager::mergePiecesRoutine(int posX1, int posY1, int posX2, int posY2, bool both) {
    Board& first = iBoard(posX1, posY1);
    Board& second = iBoard(posX2, posY2);
    first.isFalling = true;
    second.isFalling = true;
    exchangePieces(first, second);
    for (Board* cell : {&first, &second}) {
        GameObject* shown = cell->piece() ? cell->piece()->visual() : nullptr;
        if (auto* tracker = shown ? shown->getComponent<PieceTracker>() : nullptr) {
            // The hint reads its position from the tracker, so the tracker must follow the piece
            // to its new cell.
            tracker->arrayRef = cell->arrayRef;
        }
    }
    // The cells have already traded pieces, so second now shows the piece that came from first.
    // That one slides in either case, the other only when both is set.
    if (both) {
        first.applyTweening(gemSwitchSpeed);
    }
    second.applyTweening(gemSwitchSpeed);
    co_await wait(gemSwitchSpeed);
    first.isFalling = false;
    second.isFalling = false;
}

} // namespace orchard
