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

// Entering any other piece ends the drag; only a neighbour of the pressed piece swaps.
void PieceTracker::onPointerEnter() {
    if (!isBeingDragged || arrayRef == dragOrigin) {
        return;
    }
    GameManager* gm = BrixUtils::gm();
    if (gm && dragOrigin) {
        const auto& neighbours = gm->iBoard(*dragOrigin).allNeighbourBoards;
        Board* here = &gm->iBoard(*arrayRef);
        if (std::find(neighbours.begin(), neighbours.end(), here) != neighbours.end()) {
            gm->draggedFromHere(*dragOrigin, *arrayRef);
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
