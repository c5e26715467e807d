#include "engine/PieceTracker.h"

#include "engine/BrixRelay.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"

#include <algorithm>

namespace orchard {

bool PieceTracker::isBeingDragged = false;
ArrayRefPtr PieceTracker::dragOrigin;

void PieceTracker::onPointerDown() {
    dragOrigin = arrayRef;
    isBeingDragged = true;
}

void PieceTracker::onPointerEnter() {
    pointerEnteredCell(arrayRef);
}

// Entering any other cell ends the drag, whether the pointer met its piece or the panel drawn
// over it; only a neighbour of the pressed piece swaps.
void PieceTracker::pointerEnteredCell(const ArrayRefPtr& cell) {
    if (!isBeingDragged || cell == dragOrigin) {
        return;
    }
    GameManager* gm = BrixUtils::gm();
    if (gm && dragOrigin && cell) {
        const auto& neighbours = gm->iBoard(*dragOrigin).allNeighbourBoards;
        Board* here = &gm->iBoard(*cell);
        if (std::find(neighbours.begin(), neighbours.end(), here) != neighbours.end()) {
            gm->draggedFromHere(*dragOrigin, *cell);
        }
    }
    isBeingDragged = false;
}

void PieceTracker::onPointerUp() {
    isBeingDragged = false;
}

void PieceTracker::onPointerClick() {
    BrixRelay::onPieceClick((*arrayRef)[0], (*arrayRef)[1]);
}

} // namespace orchard
