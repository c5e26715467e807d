/*
 * Passes game-wide events on in a fixed order: first the piece and panel kinds found on the board,
 * for the events that concern them, then the subscribers on that event's list. Moves and
 * stabilizing walk every cell, while a click looks at one cell only. The board is reached through
 * the level registered in BrixUtils, so the handlers that walk cells or take a click need a level
 * to be registered first.
 */
#include "engine/BrixRelay.h"

#include "engine/BoardPanel.h"
#include "engine/BrixUtils.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/PanelDefinition.h"
#include "engine/PieceDefinition.h"
#include "platform/Engine.h"

namespace orchard {

BrixRelay& BrixRelay::of(Engine& engine) {
    return engine.context<BrixRelay>();
}

namespace {

// Subscribers run in the order they were added. The list is walked in place, so a subscriber must
// not add to or clear the list it is called from.
void invoke(const std::vector<BrixRelay::onEventDelegate>& subscribers) {
    for (const auto& subscriber : subscribers) {
        subscriber();
    }
}

void invokeClick(const std::vector<BrixRelay::onEventDelegateClick>& subscribers, int x, int y) {
    for (const auto& subscriber : subscribers) {
        subscriber(x, y);
    }
}

} // namespace

// Empties all the lists, so whoever wants to hear the coming game has to subscribe after this
// call.
void BrixRelay::onPreGameStart() {
    dlgOnGameStart.clear();
    dlgOnPlayerMove.clear();
    dlgOnBoardStabilize.clear();
    dlgOnCombo.clear();
    dlgOnComboEnd.clear();
    dlgOnNoMoreMoves.clear();
    dlgOnBoardReset.clear();
    dlgOnScoreIssue.clear();
    dlgOnPieceClick.clear();
    dlgOnPanelClick.clear();
}

void BrixRelay::onGameStart() {
    invoke(dlgOnGameStart);
}

void BrixRelay::onPlayerMove() {
    GameManager* gm = BrixUtils::gm(game);
    for (const auto& cell : gm->cells()) {
        if (cell->isFilled()) {
            cell->pd()->onPlayerMove(*cell);
        }
    }
    // A second walk, so that panels react only after every piece has reacted to the move.
    for (const auto& cell : gm->cells()) {
        if (cell->panel && cell->panel->pnd) {
            cell->panel->pnd->onPlayerMove(*cell->panel);
        }
    }
    invoke(dlgOnPlayerMove);
}

void BrixRelay::onBoardStabilize() {
    // The combo ends first, so the listeners, kinds and subscribers told below already find
    // currentCombo at 0.
    onComboEnd();
    GameEvents::of(game).emit({.type = GameEventType::stabilize});
    GameManager* gm = BrixUtils::gm(game);
    for (const auto& cell : gm->cells()) {
        // Asked again for each cell, since the kinds told before may have changed the board.
        if (cell->isFilled()) {
            cell->pd()->onBoardStabilize(*cell);
        }
        if (cell->panel && cell->panel->pnd) {
            cell->panel->pnd->onBoardStabilize(*cell->panel);
        }
    }
    invoke(dlgOnBoardStabilize);
}

void BrixRelay::onCombo() {
    invoke(dlgOnCombo);
}

void BrixRelay::onComboEnd() {
    // Without a registered level there is no combo to reset, but the subscribers are still told.
    if (GameManager* gm = BrixUtils::gm(game)) {
        gm->currentCombo = 0;
    }
    invoke(dlgOnComboEnd);
}

void BrixRelay::onNoMoreMoves() {
    invoke(dlgOnNoMoreMoves);
}

void BrixRelay::onBoardReset() {
    invoke(dlgOnBoardReset);
}

int BrixRelay::onScoreIssue(int scoreGain, int x, int y) {
    int result = scoreGain;
    for (const auto& subscriber : dlgOnScoreIssue) {
        // Each subscriber is given the original gain, not the previous answer, and the last answer
        // counts: for a gain of 100, answers of 120 and then 150 give 150. With no subscribers the
        // gain comes back unchanged.
        result = subscriber(scoreGain, x, y);
    }
    return result;
}

void BrixRelay::onPieceClick(int x, int y) {
    Board& cell = BrixUtils::gm(game)->iBoard(x, y);
    if (cell.isFilled()) {
        cell.pd()->onPieceClicked(*cell.piece());
    }
    // A press on a piece is also a press on its panel, so panel subscribers hear it before the
    // piece subscribers do. An empty cell takes this path too.
    onPanelClick(x, y);
    invokeClick(dlgOnPieceClick, x, y);
}

void BrixRelay::onPanelClick(int x, int y) {
    Board& cell = BrixUtils::gm(game)->iBoard(x, y);
    if (cell.panel && cell.panel->pnd) {
        cell.panel->pnd->onPanelClicked(*cell.panel);
    }
    invokeClick(dlgOnPanelClick, x, y);
}

} // namespace orchard
