/*
 * Fills holes by moving pieces one cell at a time the way gravity points, with new pieces coming
 * in at the upstream edge. dropPieces starts movePieces for a cell in need, which takes the piece
 * upstream of it and then asks the emptied cell the same, so the hole travels up the column.
 * animateMove and spawnNew wait out the step, then land the piece or let the next cell pull it on.
 * countBlockedUnfilled tells how far it still has to go, which sets its speed. A finished step
 * sets isActive, by which the match check finds the cell.
 */
#include "engine/BoardPanel.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/PanelDefinition.h"
#include "engine/PieceDefinition.h"
#include "platform/Engine.h"

#include <algorithm>

namespace orchard {

// bd holds the two sides first and the way down last, and the code below relies on that order.
// movePieces refreshes it, so a change of currentGravity reaches the next piece to move.
void GameManager::setGravityStep() {
    switch (currentGravity) {
    case Gravity::UP:
        gravityVector = {0.f, size, 0.f};
        bd = {BoardDirection::Left, BoardDirection::Right, BoardDirection::Top};
        break;
    case Gravity::DOWN:
        gravityVector = {0.f, -size, 0.f};
        bd = {BoardDirection::Left, BoardDirection::Right, BoardDirection::Bottom};
        break;
    case Gravity::LEFT:
        gravityVector = {-size, 0.f, 0.f};
        bd = {BoardDirection::Top, BoardDirection::Bottom, BoardDirection::Left};
        break;
    case Gravity::RIGHT:
        gravityVector = {size, 0.f, 0.f};
        bd = {BoardDirection::Top, BoardDirection::Bottom, BoardDirection::Right};
        break;
    }
}

Board* GameManager::upstreamOf(const Board& cell) const {
    switch (currentGravity) {
    case Gravity::UP:
        return cell.bottom;
    case Gravity::DOWN:
        return cell.top;
    case Gravity::LEFT:
        return cell.right;
    case Gravity::RIGHT:
        return cell.left;
    }
    return nullptr;
}

Board* GameManager::downstreamOf(Board& cell) const {
    return cell.boardEnumToReference(bd[2]);
}

// The cells a piece in {x, y} would still fall through, nearest first.
GameManager::DownstreamWalk GameManager::downstreamWalk(int x, int y) {
    int dx = 0;
    int dy = 0;
    switch (currentGravity) {
    case Gravity::UP:
        dy = 1;
        break;
    case Gravity::DOWN:
        dy = -1;
        break;
    case Gravity::LEFT:
        dx = -1;
        break;
    case Gravity::RIGHT:
        dx = 1;
        break;
    }
    return {{this, x + dx, y + dy, dx, dy}};
}

void GameManager::dropPieces(int x, int y) {
    if (!isInside(x, y)) {
        return;
    }
    Board& cell = iBoard(x, y);
    if (cell.replacementNeeded()) {
        cell.isBeingDelayed = true;
        startRoutine(movePieces(x, y));
    }
}

bool GameManager::qualifiesAsDiagonalSource(Board* candidate) const {
    return candidate && !candidate->causesLandslideEffect() && candidate->allowGravity();
}

// A blocker sits upstream of the target: take a piece diagonally instead, here or further
// down the column. May move the target down the column; null when nothing can feed it.
Board* GameManager::findDiagonalSource(Board*& target, Board& source) {
    // These two lie beside the blocker, hence diagonal to the target. bd[0] wins when both could
    // give.
    Board* sideOne = source.boardEnumToReference(bd[0]);
    if (qualifiesAsDiagonalSource(sideOne)) {
        return sideOne;
    }
    Board* sideTwo = source.boardEnumToReference(bd[1]);
    if (qualifiesAsDiagonalSource(sideTwo)) {
        return sideTwo;
    }
    // The same search, one row lower each time. With the blocker at {2, 5} and gravity down, the
    // sides above would feed {2, 4}; when walked is {2, 4}, the target becomes {2, 3}, and {1, 4}
    // and {3, 4} are asked.
    for (Board* walked : source.getAllBoardInDirection(bd[2])) {
        Board* below = walked->boardEnumToReference(bd[2]);
        if (!below) {
            return nullptr;
        }
        target = below;
        if (!below->replacementNeeded()) {
            return nullptr;
        }
        for (BoardDirection side : {bd[0], bd[1]}) {
            Board* candidate = walked->boardEnumToReference(side);
            if (qualifiesAsDiagonalSource(candidate)) {
                return candidate;
            }
        }
    }
    return nullptr;
}

Routine GameManager::movePieces(int x, int y) {
    Board* target = &iBoard(x, y);
    // Landing and spawning set mustWait, so a hole left by a resting piece pauses before it is
    // refilled, while cells that pieces merely fall through refill without delay.
    if (delayedGravity && target->mustWait) {
        co_await wait(gravityDelayTime);
    }
    target->mustWait = false;
    target->isBeingDelayed = false;
    // The source is looked up only after the wait, as the gravity and the pieces around may have
    // changed meanwhile.
    setGravityStep();
    Board* source = upstreamOf(*target);
    if (!source) {
        startRoutine(spawnNew(x, y, gravityVector));
        co_return;
    }
    if (source->causesLandslideEffect()) {
        // May hand back a target further down the column; from here on x and y no longer tell
        // which cell is filled.
        source = findDiagonalSource(target, *source);
        if (!source) {
            co_return;
        }
    }
    if (!source->allowGravity()) {
        co_return;
    }
    if (target->piece()) {
        target->piece()->removePiece(0);
    }
    target->setPiece(source->piece());
    // Must be emptied after the target has taken the piece and before dropPieces asks about it
    // below.
    source->setPiece(nullptr);
    startRoutine(animateMove(target->x(), target->y()));
    dropPieces(source->x(), source->y());
}

namespace {

// Long falls speed up: the step wait shrinks with the distance still to fall.
float stepTimeFor(const GameManager& manager, int remaining) {
    // With a drop speed of 0.25, 5 cells to go make a step of 0.05 and 1 cell makes 0.25. The
    // floor of 1 covers 0 and the negative counts countBlockedUnfilled can give.
    return manager.acceleratedVelocity ? manager.gravityDropSpeed / static_cast<float>(std::max(remaining, 1))
                                       : manager.gravityDropSpeed;
}

} // namespace

// The piece either lands here (bounce and sound) or is pulled on by the next cell downstream.
void GameManager::landOrPassOn(Board& cell, int remaining) {
    if (remaining <= 0) {
        cell.mustWait = true;
        if (pieceDropExtraEffect) {
            cell.applyTweeningAfterEffects(gravityDropSpeed, getVectorEffect(cell.x(), cell.y()));
        }
        GameEvents::of(engine()).emit({.type = GameEventType::landed, .x = cell.x(), .y = cell.y()});
        return;
    }
    // The piece isn't pushed: the next cell starts movePieces and takes it from here as its
    // source.
    if (Board* next = downstreamOf(cell)) {
        dropPieces(next->x(), next->y());
    }
}

// The piece already belongs to this cell; only its picture is still on the way. isFalling keeps
// checkActiveCell off it until it arrives.
Routine GameManager::animateMove(int x, int y) {
    Board& cell = iBoard(x, y);
    cell.isFalling = true;
    const int remaining = countBlockedUnfilled(x, y, false);
    const float stepTime = stepTimeFor(*this, remaining);
    cell.applyTweening(stepTime);
    notifyBoardHasChanged();
    co_await wait(stepTime);
    cell.isFalling = false;
    cell.isActive = true;
    landOrPassOn(cell, remaining);
}

void GameManager::spawnInto(Board& cell, Vec3 spawnPoint, float stepTime) {
    // The first kind in component order that wants the cell gets it, the reverse of the match
    // check, where the last kind goes first.
    for (PieceDefinition* kind : pieceTypes) {
        if (PieceDefinition* chosen = kind->chanceToSpawnThis(cell.x(), cell.y())) {
            cell.spawnNew(chosen, spawnPoint, stepTime, chosen->skinToUseDuringSpawn(cell.x(), cell.y()));
            return;
        }
    }
    cell.spawnNew(pieceTypes[0], spawnPoint, stepTime, ranType());
}

Routine GameManager::spawnNew(int x, int y, Vec3 spawnPoint) {
    Board& cell = iBoard(x, y);
    cell.isFalling = true;
    const int remaining = countBlockedUnfilled(x, y, false);
    const float stepTime = stepTimeFor(*this, remaining);
    spawnInto(cell, spawnPoint, stepTime);
    notifyBoardHasChanged();
    co_await wait(stepTime);
    cell.isFalling = false;
    cell.isActive = true;
    cell.mustWait = true;
    landOrPassOn(cell, remaining);
}

Routine GameManager::appearModePieces(int x, int y) {
    Board& cell = iBoard(x, y);
    cell.isFalling = true;
    co_await wait(appearModeDelay);
    PieceDefinition* chosen = nullptr;
    for (PieceDefinition* kind : pieceTypes) {
        if ((chosen = kind->chanceToSpawnThis(x, y))) {
            break;
        }
    }
    if (chosen) {
        cell.spawnNewAppear(chosen, appearModeSpeed, chosen->skinToUseDuringSpawn(x, y));
    } else {
        cell.spawnNewAppear(pieceTypes[0], appearModeSpeed, ranType());
    }
    notifyBoardHasChanged();
    co_await wait(appearModeSpeed);
    cell.isFalling = false;
    cell.isBeingDelayed = false;
}

std::array<Vec3, 4> GameManager::getVectorEffect(int x, int y) {
    Board& cell = iBoard(x, y);
    GameObject* shown = cell.isFilled() ? cell.piece()->visual() : nullptr;
    const float z = shown ? shown->transform.position().z : cell.position.z;
    const Vec3 p{cell.position.x, cell.position.y, z};
    // With a size of 4, k is 1.4: a piece landing downwards dips by 1.4, upwards it starts 0.56
    // off and sideways about 0.47.
    const float k = size * 0.35f;
    switch (currentGravity) {
    case Gravity::DOWN:
        return {p, Vec3{p.x, p.y - k, z}, p, p};
    case Gravity::UP:
        return {Vec3{p.x, p.y + k / 2.5f, z}, p, p, p};
    case Gravity::LEFT:
        return {Vec3{p.x - k / 3.f, p.y, z}, p, p, p};
    case Gravity::RIGHT:
        return {Vec3{p.x + k / 3.f, p.y, z}, p, p, p};
    }
    return {p, p, p, p};
}

// A hole asks the cells below it the same question, so where asking moves no piece each cell's
// panel is asked once here rather than once for its need and again for the way on.
int GameManager::countBlockedUnfilled(int x, int y, bool ignoreTotalCount) {
    if (!iBoard(x, y).panel->isStealable()) {
        return 0;
    }
    if (!gravityQuestionsMovePieces) {
        return countBlockedUnfilledQuietly(x, y, ignoreTotalCount);
    }
    int count = 0;
    for (Board* cell : downstreamWalk(x, y)) {
        if (cell->replacementNeeded()) {
            count += 1;
            if (ignoreTotalCount) {
                return count;
            }
        }
        if (!cell->panel->allowsGravity() || !cell->panel->isStealable()) {
            break;
        }
        // Cells of a kind that starts without a piece don't add to the distance: an ordinary hole,
        // a hole of that kind and another ordinary one give 1 + (1 - 1) + 1 = 2. One that needs
        // nothing takes 1 off, so the count can go below 0.
        if (!cell->panel->pnd->hasStartingPiece) {
            count -= 1;
        }
    }
    return count;
}

int GameManager::countBlockedUnfilledQuietly(int x, int y, bool ignoreTotalCount) {
    int count = 0;
    // Follows the rules of the loop in countBlockedUnfilled, so a change to one belongs in both.
    // The caller has already tested the starting cell.
    for (Board* cell : downstreamWalk(x, y)) {
        const bool falls = cell->panel->allowsGravity();
        if (falls && cell->isOpen()) {
            count += 1;
            if (ignoreTotalCount) {
                return count;
            }
        }
        if (!falls || !cell->panel->isStealable()) {
            break;
        }
        if (!cell->panel->pnd->hasStartingPiece) {
            count -= 1;
        }
    }
    return count;
}

// Unlike countBlockedUnfilled, goes on past panels that refuse gravity and subtracts nothing; with
// ignoreTotalCount the answer is 0 or 1.
int GameManager::countUnfilled(int x, int y, bool ignoreTotalCount) {
    int count = 0;
    for (Board* cell : downstreamWalk(x, y)) {
        if (cell->replacementNeeded()) {
            count += 1;
            if (ignoreTotalCount) {
                break;
            }
        }
        if (!cell->panel->isStealable()) {
            break;
        }
    }
    return count;
}

// Counts only the unbroken run of holes: hole, hole, piece, hole gives 2, where countUnfilled
// gives 3 if every panel on the way is stealable.
int GameManager::emptyBoxesBeyond(int x, int y) {
    int count = 0;
    for (Board* cell : downstreamWalk(x, y)) {
        if (!cell->replacementNeeded()) {
            break;
        }
        count += 1;
    }
    return count;
}

} // namespace orchard
