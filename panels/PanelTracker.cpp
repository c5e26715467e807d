/*
 * Passes a click on to BrixRelay with the x and y held in arrayRef.
 */
#include "panels/PanelTracker.h"

#include "engine/BrixRelay.h"

namespace orchard {

void PanelTracker::onPointerClick() {
    BrixRelay::onPanelClick((*arrayRef)[0], (*arrayRef)[1]);
}

} // namespace orchard
