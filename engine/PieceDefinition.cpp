/*
 * Supplies the defaults a kind of piece inherits, and the shared matching step. checkPattern gets
 * the lines through a cell from the pass's cache and hands them to the game manager's
 * validateMatch for the kind at index checkNum. The other hooks do nothing or decline, so a kind
 * overrides only those it needs.
 */
#include "engine/PieceDefinition.h"

#include "engine/Board.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/LineRuns.h"

namespace orchard {

GameManager* PieceDefinition::gm() const {
    return BrixUtils::gm(engine());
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
    // An index off either end gives an empty path, a missing skin: with three skins, both -1 and 3
    // do.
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
    // The filled test comes first because the later ones go through the cell's piece definition.
    if (!cell.isFilled() || !manager.pieceTypes[static_cast<size_t>(checkNum)]->createdByMatch ||
        cell.pd()->isSpecial || !cell.canBeMatched()) {
        return;
    }
    const LinesThrough& formed = manager.passLines.formed(manager, xPos, yPos, cell.piece()->slotNum);
    // Copied, so that nothing done to these lists reaches the cached entry, which other kinds may
    // read in the same pass.
    BoardList linkedCubesX = formed.row;
    BoardList linkedCubesY = formed.column;
    // Diagonal runs are not looked for here, so both lists go in empty.
    BoardList linkedCubesTRBL;
    BoardList linkedCubesTLBR;
    manager.validateMatch(checkNum, xPos, yPos, linkedCubesX, linkedCubesY, linkedCubesTRBL, linkedCubesTLBR);
}

} // namespace orchard
