/*
 * Gives each panel kind its answer to hits, splash damage and gravity. Strikes are not played
 * here: the kinds send a panelStruck event with the cell's position and a look name.
 */
#include "panels/PanelKinds.h"

#include "engine/Board.h"
#include "engine/BoardPanel.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"

namespace orchard {

namespace {

void tellStrike(const PanelDefinition& kind, const char* look, BoardPanel& bp) {
    GameEvents::of(kind.engine())
        .emit({.type = GameEventType::panelStruck, .x = bp.master->x(), .y = bp.master->y(), .kind = look});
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
    // The count starts from the hole's own cell; at zero the hole refuses the piece, which would
    // otherwise come to rest in it.
    return manager && manager->countBlockedUnfilled(bp.master->x(), bp.master->y(), true) > 0;
}

void LockedPanel::playAudioVisuals(BoardPanel& bp) {
    tellStrike(*this, "lock", bp);
}

// Rocks and ice crack from a match next to them.
bool RockPanel::splashDamage(BoardPanel& bp) {
    bp.durability -= 1;
    // A virtual call: FrostPanel inherits this method and so announces "ice" instead of "rock".
    playAudioVisuals(bp);
    return true;
}

void RockPanel::playAudioVisuals(BoardPanel& bp) {
    tellStrike(*this, "rock", bp);
}

void FrostPanel::playAudioVisuals(BoardPanel& bp) {
    tellStrike(*this, "ice", bp);
}

void ShadedPanel::playAudioVisuals(BoardPanel& bp) {
    tellStrike(*this, "shade", bp);
}

bool aTemplate2::gotHit(BoardPanel& bp) {
    // The base hit runs first and the decrement below comes on top of it, which is how one hit
    // costs two.
    PanelDefinition::gotHit(bp);
    playAudioVisuals(bp);
    bp.durability -= 1;
    return true;
}

} // namespace orchard
