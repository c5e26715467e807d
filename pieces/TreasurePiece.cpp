#include "pieces/TreasurePiece.h"

#include "engine/Board.h"
#include "engine/BrixUtils.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "level/WinningConditions.h"
#include "platform/Engine.h"

#include <algorithm>

namespace orchard {

WinningConditions* TreasurePiece::wc() const {
    return WinningConditions::of(engine());
}

bool TreasurePiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) {
    return false;
}

bool TreasurePiece::performPower(const ArrayRef&) {
    return false;
}

bool TreasurePiece::powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) {
    return false;
}

PieceDefinition* TreasurePiece::chanceToSpawnThis(int, int) {
    WinningConditions* goal = wc();
    return goal && goal->canSpawnTreasure() ? this : nullptr;
}

int TreasurePiece::skinToUseDuringSpawn(int, int) {
    WinningConditions* goal = wc();
    if (!goal || skin.empty()) {
        return 0;
    }
    goal->treasuresSpawned += 1;
    return goal->treasuresSpawned % static_cast<int>(skin.size());
}

// Dressing a worm again must not list it twice.
void TreasurePiece::onPieceCreated(GamePiece& gp) {
    WinningConditions* goal = wc();
    if (!goal || !gp.master || gp.master->piece().get() != &gp) {
        return;
    }
    auto& listed = goal->treasureList;
    if (std::find(listed.begin(), listed.end(), gp.master->piece()) == listed.end()) {
        listed.push_back(gp.master->piece());
    }
}

void TreasurePiece::onPieceDestroyed(GamePiece& gp) {
    GameEvents::of(engine()).emit({.type = GameEventType::wormCollected,
                                   .x = gp.master ? gp.master->x() : -1,
                                   .y = gp.master ? gp.master->y() : -1});
}

} // namespace orchard
