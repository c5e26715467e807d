#include "pieces/SpecialSix.h"

#include "engine/GameManager.h"

namespace orchard {

bool SpecialSix::shapeFound(const BoardList& x, const BoardList& y, const BoardList& trbl,
                            const BoardList& tlbr) const {
    for (const BoardList* list : {&x, &y, &trbl, &tlbr}) {
        if (list->size() >= 5) {
            return true;
        }
    }
    return false;
}

bool SpecialSix::performPower(const ArrayRef& arrayRef) {
    doPower6Match(arrayRef);
    return false;
}

// Asked before every other power rule, so a six takes any swap with a destructible piece.
bool SpecialSix::powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition*,
                              PieceDefinition* otherPd) {
    if (!otherPd || !otherPd->isDestructible) {
        return false;
    }
    if (execute) {
        startRoutine(doPower6Merge(posX1, posY1, posX2, posY2));
    }
    return true;
}

// The piece in the centre cell goes a frame later; everything else goes with the wave.
void SpecialSix::doPower6Match(const ArrayRef& pos) {
    tell(GameEventType::blast, pos);
    gm()->destroyInTimeMarked(pos[0], pos[1], 0.f, waveScore);
    diamondWave(pos, waveScore);
}

Routine SpecialSix::doPower6Merge(int posX1, int posY1, int posX2, int posY2) {
    GameManager& manager = *gm();
    const auto running = manager.powersRunning.hold();
    manager.mergePieces(posX1, posY1, posX2, posY2, false);
    co_await wait(manager.gemSwitchSpeed);
    doPower6Match({posX2, posY2});
}

} // namespace orchard
