/*
 * Supplies neutral answers for a piece kind: no match, no power, no spawn and skin 0, with event
 * hooks that do nothing. Only getSkin and checkPattern pass their arguments on to PieceDefinition,
 * so changes there still reach this kind.
 */
#include "pieces/aTemplate1.h"

namespace orchard {

bool aTemplate1::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) {
    return false;
}

bool aTemplate1::performPower(const ArrayRef&) {
    return false;
}

bool aTemplate1::powerMatched(const ArrayRef&, const ArrayRef&, bool, GamePiece*, GamePiece*) {
    return false;
}

void aTemplate1::onGameStart(Board&) {}
void aTemplate1::onPieceCreated(GamePiece&) {}
void aTemplate1::onPieceDestroyed(GamePiece&) {}
void aTemplate1::onPieceClicked(GamePiece&) {}
void aTemplate1::onPlayerMove(Board&) {}
void aTemplate1::onBoardStabilize(Board&) {}
void aTemplate1::splashDamage(Board&) {}

std::string aTemplate1::getSkin(int num) {
    return PieceDefinition::getSkin(num);
}

int aTemplate1::skinToUseDuringSpawn(int, int) {
    return 0;
}

// Null means this kind does not offer itself for the cell.
PieceDefinition* aTemplate1::chanceToSpawnThis(int, int) {
    return nullptr;
}

void aTemplate1::extraPiecePositioning(GameObject&) {}

void aTemplate1::checkPattern(int xPos, int yPos, int checkNum) {
    PieceDefinition::checkPattern(xPos, yPos, checkNum);
}

} // namespace orchard
