#include "panels/PanelKinds.h"

#include "effects/CustomAnimations.h"
#include "engine/Board.h"
#include "engine/BoardPanel.h"
#include "engine/GameManager.h"

namespace orchard {

namespace {

void playAtPanel(const PanelDefinition& kind, animType effect, BoardPanel& bp) {
    GameManager* manager = kind.gm();
    if (manager && manager->animScript) {
        manager->animScript->doAnim(effect, *bp.master->arrayRef);
    }
}

} // namespace

bool BasicPanel::gotHit(BoardPanel&) {
    return false;
}

bool EmptyPanel::gotHit(BoardPanel&) {
    return false;
}

// A hole takes a piece only while something further down still needs one.
bool EmptyPanel::allowsGravity(BoardPanel& bp) {
    GameManager* manager = gm();
    return manager && manager->countBlockedUnfilled(bp.master->x(), bp.master->y(), true) > 0;
}

void LockedPanel::playAudioVisuals(BoardPanel& bp) {
    playAtPanel(*this, animType::LOCKHIT, bp);
}

// Rocks and ice crack from a match next to them.
bool RockPanel::splashDamage(BoardPanel& bp) {
    bp.durability -= 1;
    playAudioVisuals(bp);
    return true;
}

void RockPanel::playAudioVisuals(BoardPanel& bp) {
    playAtPanel(*this, animType::ROCKHIT, bp);
}

void FrostPanel::playAudioVisuals(BoardPanel& bp) {
    playAtPanel(*this, animType::ICEHIT, bp);
}

void ShadedPanel::playAudioVisuals(BoardPanel& bp) {
    playAtPanel(*this, animType::SHADEHIT, bp);
}

bool aTemplate2::gotHit(BoardPanel& bp) {
    PanelDefinition::gotHit(bp);
    playAudioVisuals(bp);
    bp.durability -= 1;
    return true;
}

} // namespace orchard
