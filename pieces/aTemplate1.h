/*
 * Declares a piece kind that overrides the matching, power, spawning, skin and event hooks of
 * PieceDefinition, so that each can be filled in separately. The bodies are plain stubs or calls
 * back to the base.
 */
#pragma once

#include "engine/PieceDefinition.h"

namespace orchard {

// A starting point for new piece kinds: every operation answers as the base kind does.
class aTemplate1 : public PieceDefinition {
public:
    const char* kindName() const override { return "aTemplate1"; }
    bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY,
                         BoardList& linkedCubesTRBL, BoardList& linkedCubesTLBR) override;
    bool performPower(const ArrayRef& arrayRef) override;
    // This overload takes cell positions and the pieces themselves. Declaring it hides the base's
    // other powerMatched overloads, so the using declaration below is needed to keep them callable
    // through this class.
    bool powerMatched(const ArrayRef& posA, const ArrayRef& posB, bool execute, GamePiece* thisGp,
                      GamePiece* otherGp) override;
    using PieceDefinition::powerMatched;
    void onGameStart(Board& board) override;
    void onPieceCreated(GamePiece& gp) override;
    void onPieceDestroyed(GamePiece& gp) override;
    void onPieceClicked(GamePiece& gp) override;
    void onPlayerMove(Board& board) override;
    void onBoardStabilize(Board& board) override;
    void splashDamage(Board& board) override;
    std::string getSkin(int num) override;
    int skinToUseDuringSpawn(int x, int y) override;
    PieceDefinition* chanceToSpawnThis(int x, int y) override;
    void extraPiecePositioning(GameObject& thisPiece) override;
    void checkPattern(int xPos, int yPos, int checkNum) override;
};

} // namespace orchard
