/*
 * Ties a piece kind to the level goal. Matching and powers are refused outright, while the goal
 * decides whether a refill may create the piece and its running count picks the skin. A created
 * piece is listed with the goal; a destroyed one is announced as a game event.
 */
#include "pieces/TreasurePiece.h"

#include "engine/Board.h"
#include "engine/BrixUtils.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/LevelGoal.h"
#include "platform/Engine.h"

namespace orchard {

LevelGoal* TreasurePiece::goal() const {
    return BrixUtils::goal(engine());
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
    LevelGoal* level = goal();
    return level && level->canSpawnTreasure() ? this : nullptr;
}

int TreasurePiece::skinToUseDuringSpawn(int, int) {
    LevelGoal* level = goal();
    if (!level || skin.empty()) {
        return 0;
    }
    // Skins take turns by the count: with three skins, counts 0, 1, 2 and 3 give 0, 1, 2 and 0.
    return level->countTreasureSpawned() % static_cast<int>(skin.size());
}

// Dressing a worm again must not list it twice.
void TreasurePiece::onPieceCreated(GamePiece& gp) {
    LevelGoal* level = goal();
    // Only the piece its own cell currently holds is listed.
    if (!level || !gp.master || gp.master->piece().get() != &gp) {
        return;
    }
    level->listTreasure(gp.master->piece());
}

void TreasurePiece::onPieceDestroyed(GamePiece& gp) {
    // A piece without a cell reports -1, -1.
    GameEvents::of(engine()).emit({.type = GameEventType::wormCollected,
                                   .x = gp.master ? gp.master->x() : -1,
                                   .y = gp.master ? gp.master->y() : -1});
}

} // namespace orchard
