/*
 * Pairs portal entries with their exits and carries pieces across. onGameStart fills boardA and
 * boardB, and allowsGravity then uses them in each gravity pass: it hands an arrived piece to
 * passToExit and answers whether the entry may take another. The two lists are parallel, so they
 * must be cleared and extended together.
 */
#include "panels/Portal.h"

#include "engine/Board.h"
#include "engine/BoardPanel.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/PieceTracker.h"
#include "platform/Engine.h"

#include <algorithm>

namespace orchard {

namespace {

// How long one turn of the portal's swirl takes, in seconds.
constexpr float swirlTurnTime = 3.f;

// One slow turn of the portal's swirl, once.
void turnOnce(BoardPanel& bp) {
    if (GameObject* back = bp.backPanel.get()) {
        back->engine().tweens().rotate(*back, back->transform.localRotation - 359.f, swirlTurnTime);
    }
}

} // namespace

void PortalA::awake() {
    boardA.clear();
    boardB.clear();
}

void PortalA::onGameStart(Board& board) {
    GameManager* manager = gm();
    if (!manager) {
        return;
    }
    for (const auto& cell : manager->cells()) {
        // Durability serves as the pair number here: an entry with 2 is matched to exits with 2.
        // Several such exits add several rows for the same entry.
        if (cell->panel && dynamic_cast<PortalB*>(cell->panel->pnd) &&
            cell->panel->durability == board.panel->durability) {
            boardA.push_back(&board);
            boardB.push_back(cell.get());
        }
    }
}

void PortalA::onPanelCreate(BoardPanel& bp) {
    turnOnce(bp);
}

void PortalB::onPanelCreate(BoardPanel& bp) {
    turnOnce(bp);
}

ArrayRef PortalA::getExitPath(const Board& board) const {
    const int x = board.x();
    const int y = board.y();
    switch (gm()->currentGravity) {
    case Gravity::UP:
        return {x, y + 1};
    case Gravity::DOWN:
        return {x, y - 1};
    case Gravity::LEFT:
        return {x - 1, y};
    case Gravity::RIGHT:
        return {x + 1, y};
    }
    return {x, y - 1};
}

bool PortalA::allowsGravity(BoardPanel& bp) {
    GameManager* manager = gm();
    // find stops at the first row of this entry, so the exit found first in the cells' order is
    // used.
    auto paired = std::find(boardA.begin(), boardA.end(), bp.master);
    if (!manager || paired == boardA.end()) {
        return false;
    }
    Board& entry = *bp.master;
    Board& exit = *boardB[static_cast<size_t>(paired - boardA.begin())];
    const ArrayRef beyond = getExitPath(exit);
    // An exit at the edge of the grid has nowhere to send a piece, so the entry takes none and
    // moves none.
    if (!manager->isInside(beyond[0], beyond[1])) {
        return false;
    }
    // A piece still falling into the entry is left alone until it has landed; a later pass moves
    // it.
    if (entry.isFilled() && !exit.isFilled() && !entry.isFalling) {
        passToExit(entry, exit, beyond);
    }
    // Asked after the move, so the answer reflects a piece that has just been passed on.
    if (manager->countUnfilled(exit.x(), exit.y(), true) == 0) {
        return false;
    }
    return !exit.isFilled();
}

// The piece jumps: its record moves to the exit and its visual appears there at once; the cell
// beyond the exit then pulls it on if it needs a piece.
void PortalA::passToExit(Board& entry, Board& exit, const ArrayRef& beyond) {
    // This handle keeps the piece at hand after the entry lets go of it.
    std::shared_ptr<GamePiece> piece = entry.piece();
    exit.setPiece(piece);
    entry.setPiece(nullptr);
    piece->position = exit.position;
    if (GameObject* shown = piece->visual()) {
        // A fall still being animated would otherwise pull the visual away from the exit.
        engine().tweens().cancel(*shown);
        // The visual keeps its own z, so its depth does not change with the jump.
        shown->transform.setPosition({exit.position.x, exit.position.y, shown->transform.position().z});
        if (auto* tracker = shown->getComponent<PieceTracker>()) {
            // The tracker must name the new cell, or it would still refer to the entry.
            tracker->arrayRef = exit.arrayRef;
        }
    }
    exit.isFalling = false;
    gm()->dropPieces(beyond[0], beyond[1]);
}

} // namespace orchard
