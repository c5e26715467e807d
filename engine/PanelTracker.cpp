#include "engine/PanelTracker.h"

#include "engine/BrixRelay.h"
#include "engine/PieceTracker.h"

namespace orchard {

void PanelTracker::onPointerEnter() {
    PieceTracker::pointerEnteredCell(engine(), arrayRef);
}

void PanelTracker::onPointerClick() {
    BrixRelay::of(engine()).onPanelClick((*arrayRef)[0], (*arrayRef)[1]);
}

} // namespace orchard
