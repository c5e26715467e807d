/*
 * Turns pointer events on a piece into a swap or a tap. A press stores its cell as the origin of
 * the game's one drag; entering another cell ends that drag, after asking the game manager for a
 * swap if the two are neighbours. A release ends it too, and a click goes to the relay. Panels
 * feed the same drag through pointerEnteredCell.
 */
#include "engine/PieceTracker.h"

#include "engine/BrixRelay.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/ThrownFruit.h"
#include "platform/Engine.h"

#include <algorithm>

namespace orchard {

PieceTracker::DragState& PieceTracker::drag(Engine& engine) {
    return engine.context<DragState>();
}

bool PieceTracker::takesInput() const {
    if (ThrownFruit::isThrown(gameObject())) {
        return false;
    }
    const std::shared_ptr<const GamePiece> shown = piece.lock();
    // A visual whose piece is gone or was never set still takes input; the lock counts only while
    // the piece lives.
    return !shown || !shown->inputLocked;
}

void PieceTracker::onPointerDown() {
    if (!takesInput()) {
        return;
    }
    DragState& state = drag(engine());
    state.dragOrigin = arrayRef;
    state.isBeingDragged = true;
}

void PieceTracker::onPointerEnter() {
    if (!takesInput()) {
        return;
    }
    pointerEnteredCell(engine(), arrayRef);
}

// Entering any other cell ends the drag, whether the pointer met its piece or the panel drawn
// over it; only a neighbour of the pressed piece swaps.
void PieceTracker::pointerEnteredCell(Engine& engine, const ArrayRefPtr& cell) {
    DragState& state = drag(engine);
    // This compares the shared pointers, not the coordinates they hold.
    if (!state.isBeingDragged || cell == state.dragOrigin) {
        return;
    }
    GameManager* gm = BrixUtils::gm(engine);
    if (gm && state.dragOrigin && cell) {
        const auto& neighbours = gm->iBoard(*state.dragOrigin).allNeighbourBoards;
        Board* here = &gm->iBoard(*cell);
        if (std::find(neighbours.begin(), neighbours.end(), here) != neighbours.end()) {
            gm->draggedFromHere(*state.dragOrigin, *cell);
        }
    }
    // Cleared whether or not a swap was asked for, so one press leads to one swap at most.
    state.isBeingDragged = false;
}

void PieceTracker::onPointerUp() {
    if (!takesInput()) {
        return;
    }
    drag(engine()).isBeingDragged = false;
}

void PieceTracker::onPointerClick() {
    if (!takesInput()) {
        return;
    }
    BrixRelay::of(engine()).onPieceClick((*arrayRef)[0], (*arrayRef)[1]);
}

} // namespace orchard
