#include "engine/PieceDefinition.h"

#include "engine/Board.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"

namespace orchard {

namespace {

// Adds the same-colour matchable cells met walking in one direction, nearest first.
void collectRun(Board& from, BoardDirection direction, int colour, BoardList& into) {
    for (Board* cell : from.getAllBoardInDirection(direction)) {
        if (!cell->canBeMatched() || cell->piece()->slotNum != colour) {
            return;
        }
        into.push_back(cell);
    }
}

} // namespace

GameManager* PieceDefinition::gm() const {
    return BrixUtils::gm();
}

bool PieceDefinition::performPower(const ArrayRef&) {
    return false;
}

bool PieceDefinition::powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) {
    return false;
}

bool PieceDefinition::powerMatched(const ArrayRef&, const ArrayRef&, bool, GamePiece*, GamePiece*) {
    return false;
}

void PieceDefinition::onGameStart(Board&) {}
void PieceDefinition::onPieceCreated(GamePiece&) {}
void PieceDefinition::onPieceDestroyed(GamePiece&) {}
void PieceDefinition::onPieceClicked(GamePiece&) {}
void PieceDefinition::onPlayerMove(Board&) {}
void PieceDefinition::onBoardStabilize(Board&) {}
void PieceDefinition::splashDamage(Board&) {}

std::string PieceDefinition::getSkin(int num) {
    return num >= 0 && num < static_cast<int>(skin.size()) ? skin[static_cast<size_t>(num)] : std::string();
}

PieceDefinition* PieceDefinition::chanceToSpawnThis(int, int) {
    return nullptr;
}

int PieceDefinition::skinToUseDuringSpawn(int, int) {
    return 0;
}

void PieceDefinition::extraPiecePositioning(GameObject&) {}

void PieceDefinition::checkPattern(int xPos, int yPos, int checkNum) {
    GameManager& manager = *gm();
    Board& cell = manager.iBoard(xPos, yPos);
    if (!cell.isFilled() || !manager.pieceTypes[static_cast<size_t>(checkNum)]->createdByMatch ||
        cell.pd()->isSpecial || !cell.canBeMatched()) {
        return;
    }
    const int colour = cell.piece()->slotNum;
    BoardList linkedCubesX;
    BoardList linkedCubesY;
    BoardList linkedCubesTRBL;
    BoardList linkedCubesTLBR;
    collectRun(cell, BoardDirection::Top, colour, linkedCubesY);
    collectRun(cell, BoardDirection::Bottom, colour, linkedCubesY);
    if (linkedCubesY.size() <= 1) {
        linkedCubesY.clear();
    }
    collectRun(cell, BoardDirection::Left, colour, linkedCubesX);
    collectRun(cell, BoardDirection::Right, colour, linkedCubesX);
    if (linkedCubesX.size() <= 1) {
        linkedCubesX.clear();
    }
    manager.validateMatch(checkNum, xPos, yPos, linkedCubesX, linkedCubesY, linkedCubesTRBL, linkedCubesTLBR);
}

} // namespace orchard
