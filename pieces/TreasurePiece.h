#pragma once

#include "engine/PieceDefinition.h"

namespace orchard {

class LevelGoal;

// The worm. Never made by a match and without a power: refills create it while the worm goal
// allows, and it is collected when it reaches a goal cell.
class TreasurePiece : public PieceDefinition {
public:
    const char* kindName() const override { return "TreasurePiece"; }
    PieceRole role() const override { return PieceRole::worm; }
    bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY,
                         BoardList& linkedCubesTRBL, BoardList& linkedCubesTLBR) override;
    bool performPower(const ArrayRef& arrayRef) override;
    bool powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition* thisPd,
                      PieceDefinition* otherPd) override;
    using PieceDefinition::powerMatched;
    PieceDefinition* chanceToSpawnThis(int x, int y) override;
    int skinToUseDuringSpawn(int x, int y) override;
    void onPieceCreated(GamePiece& gp) override;
    void onPieceDestroyed(GamePiece& gp) override;

    LevelGoal* goal() const;
};

} // namespace orchard
