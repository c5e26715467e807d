#include "engine/BoardPanel.h"
#include "engine/BrixRelay.h"
#include "engine/BrixUtils.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/NormalPiece.h"
#include "engine/PieceTracker.h"
#include "engine/Timings.h"
#include "platform/Engine.h"
#include "platform/Saturating.h"

#include <utility>

namespace orchard {

void GameManager::detectPossibleMoves() {
    if (checkedPossibleMove || isCheckingPossibleMoves) {
        return;
    }
    if (!boardIsSettled()) {
        return;
    }
    isCheckingPossibleMoves = true;
    checkedPossibleMove = true;
    BrixRelay::of(engine()).onBoardStabilize();
    suggestedBoards.clear();
    for (const auto& cell : board) {
        if (isMoveCandidate(*cell)) {
            suggestedBoards.push_back(cell.get());
        }
    }
    if (suggestedBoards.empty()) {
        startRoutine(resetBoard());
        return;
    }
    suggestedPieces.clear();
    const int pick = engine().random().range(0, static_cast<int>(suggestedBoards.size()));
    GameObject* shown = suggestedBoards[static_cast<size_t>(pick)]->piece()->visual();
    suggestedPieces.push_back(shown ? shown->handle() : Weak<GameObject>());
    suggestedBoards.clear();
    pieceOriginalSize = shown ? shown->transform.localScale : Vec3{1.f, 1.f, 1.f};
    startRoutine("suggestPiece", suggestPiece());
    isCheckingPossibleMoves = false;
}

// Quiet cells are not enough: a power between its steps, a piece marked for a timed
// destruction or a special still locked after its making will change the board yet.
bool GameManager::boardIsSettled() const {
    if (powersRunning.any()) {
        return false;
    }
    for (const auto& cell : board) {
        if (cell->isBeingDelayed || cell->isFalling || cell->isActive) {
            return false;
        }
        if (cell->isFilled() && (cell->piece()->markedForDestroy || cell->piece()->justCreated)) {
            return false;
        }
    }
    return true;
}

bool GameManager::isMoveCandidate(Board& cell) {
    return cell.isFilled() && cell.panel->isSwitchable() && checkNeighbourMatch(cell, cell.piece()->slotNum);
}

bool GameManager::hasPossibleMove() {
    for (const auto& cell : board) {
        if (isMoveCandidate(*cell)) {
            return true;
        }
    }
    return false;
}

bool GameManager::checkNeighbourMatch(Board& temp, int type) {
    if (!dynamic_cast<NormalPiece*>(temp.pd())) {
        for (Board* neighbour : {temp.top, temp.bottom, temp.left, temp.right}) {
            if (specialToPosition(neighbour, temp)) {
                return true;
            }
        }
    }
    if (temp.pd()->isSpecial) {
        return false;
    }
    return checkThisPosition(temp.top, type, Check::UP) ||
           checkThisPosition(temp.bottom, type, Check::DOWN) ||
           checkThisPosition(temp.left, type, Check::LEFT) ||
           checkThisPosition(temp.right, type, Check::RIGHT);
}

bool GameManager::specialToPosition(Board* cell, Board& origin) {
    if (!cell || !cell->isFilled() || cell->isFalling || !cell->panel->isSwitchable()) {
        return false;
    }
    return askPowerSwaps(origin, *cell, false);
}

Routine GameManager::suggestPiece() {
    co_await wait(suggestionTimer);
    if (gameState != GameState::GameActive) {
        co_return;
    }
    for (const Weak<GameObject>& handle : suggestedPieces) {
        GameObject* shown = handle.get();
        if (!shown || !shown->activeInHierarchy()) {
            notifyBoardHasChanged();
            co_return;
        }
        if (auto* tracker = shown->getComponent<PieceTracker>()) {
            GameEvents::of(engine()).emit(
                {.type = GameEventType::hint, .x = (*tracker->arrayRef)[0], .y = (*tracker->arrayRef)[1]});
        }
        // The swell is the rules' own, not the presentation's: a hinted fruit matched and thrown off
        // the board falls at the size it has then, and the baskets catch it by its size.
        TweenManager& tweens = engine().tweens();
        Weak<GameObject> target = handle;
        const TweenHandle swell =
            tweens
                .value(*shown, 0.75f * pieceOriginalSize.x, 1.25f * pieceOriginalSize.x, hintSwellTime,
                       [this, target](float v) {
                           if (GameObject* object = target.get()) {
                               suggestPieceScaler(v, *object);
                           }
                       })
                .pingPong();
        // The rotation tween takes the plain way between its values, so the swing starts at -20
        // degrees rather than at 340, which would spin the fruit nearly all the way round.
        shown->transform.localRotation = -20.f;
        const TweenHandle swing = tweens.rotate(*shown, 20.f, hintSwingTime).pingPong();
        hintTweens.push_back(swell.id());
        hintTweens.push_back(swing.id());
    }
}

// The hint is undone on the first update after any change of the board.
void GameManager::suggestPieceScaler(float val, GameObject& go) {
    if (checkedPossibleMove) {
        go.transform.localScale = {val, val, 1.f};
        return;
    }
    // A hinted fruit may be on its way back from a refused swap when another move changes the
    // board: stopping every tween of it would leave it standing between two cells.
    for (const TweenId id : std::exchange(hintTweens, {})) {
        engine().tweens().cancel(id);
    }
    go.transform.localScale = pieceOriginalSize;
    go.transform.localRotation = 0.f;
    BrixUtils::autoScalePadded(go);
}

Routine GameManager::resetBoard() {
    GameEvents::of(engine()).emit({.type = GameEventType::noMoreMoves});
    BrixRelay::of(engine()).onNoMoreMoves();
    co_await wait(noMoreMoveResetTime);
    // A refused swap may still be on its way back; dealing under it would have it swap two dealt
    // fruits back into the old board's places.
    while (!boardIsSettled()) {
        co_await nextFrame();
    }
    notifyBoardHasChanged();
    GameEvents::of(engine()).emit({.type = GameEventType::reshuffle});
    dealBoard();
    BrixRelay::of(engine()).onComboEnd();
    BrixRelay::of(engine()).onBoardReset();
    isCheckingPossibleMoves = false;
}

void GameManager::increaseCombo() {
    currentCombo += 1;
    BrixRelay::of(engine()).onCombo();
    GameEvents::of(engine()).emit({.type = GameEventType::combo, .combo = currentCombo});
    maxCombo = std::max(maxCombo, currentCombo);
}

void GameManager::increaseScore(int num, int x, int y) {
    int s = BrixRelay::of(engine()).onScoreIssue(num, x, y);
    if (currentCombo >= 1) {
        s = truncateToInt((currentCombo / 10.0 + 1.5) * s);
    }
    score = saturatingAdd<int64_t>(score, s);
    GameEvents::of(engine()).emit(
        {.type = GameEventType::score, .x = x, .y = y, .amount = s, .combo = currentCombo});
}

} // namespace orchard
