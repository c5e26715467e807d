/*
 * Gives a kind of cell its default behaviour: a hit plays its visuals and takes one durability,
 * while the other events and a splash do nothing unless a kind overrides them.
 */
#include "engine/PanelDefinition.h"

#include "engine/BoardPanel.h"
#include "engine/BrixUtils.h"

namespace orchard {

GameManager* PanelDefinition::gm() const {
    return BrixUtils::gm(engine());
}

bool PanelDefinition::gotHit(BoardPanel& bp) {
    // Played before the durability drops, so the visuals are chosen from the state the hit found.
    playAudioVisuals(bp);
    bp.durability -= 1;
    return true;
}

void PanelDefinition::onGameStart(Board&) {}
void PanelDefinition::onPanelCreate(BoardPanel&) {}
void PanelDefinition::onPanelDestroy(BoardPanel&) {}
void PanelDefinition::onPanelClicked(BoardPanel&) {}
void PanelDefinition::onPlayerMove(BoardPanel&) {}
void PanelDefinition::onBoardStabilize(BoardPanel&) {}

bool PanelDefinition::splashDamage(BoardPanel&) {
    return false;
}

} // namespace orchard
