/*
 * Passes pointer events on a cell's panel to the scene's press handler, to the drag shared with
 * PieceTracker and to the relay, using the position in arrayRef.
 */
#include "engine/PanelTracker.h"

#include "engine/BrixRelay.h"
#include "engine/CellPressHandler.h"
#include "engine/PieceTracker.h"
#include "platform/Engine.h"

namespace orchard {

void PanelTracker::onPointerDown() {
    // In a scene without a handler the press does nothing.
    if (auto* handler = engine().activeScene().findComponent<CellPressHandler>()) {
        handler->cellPressed((*arrayRef)[0], (*arrayRef)[1]);
    }
}

void PanelTracker::onPointerEnter() {
    PieceTracker::pointerEnteredCell(engine(), arrayRef);
}

void PanelTracker::onPointerClick() {
    BrixRelay::of(engine()).onPanelClick((*arrayRef)[0], (*arrayRef)[1]);
}

} // namespace orchard
