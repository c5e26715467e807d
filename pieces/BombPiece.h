#pragma once

#include "pieces/SpecialPieceKind.h"
#include "platform/Routine.h"

#include <memory>

namespace orchard {

// Made where two lines of three cross (an L, a T or a cross); blasts the square around it.
// Swapped onto a line piece it clears three rows and three columns; onto another bomb it sets
// off two large blasts and, two seconds later, two after-blasts.
class BombPiece : public SpecialPieceKind {
public:
    const char* kindName() const override { return "BombPiece"; }
    PieceRole role() const override { return PieceRole::bomb; }
    bool performPower(const ArrayRef& arrayRef) override;
    bool powerMatched(const ArrayRef& posA, const ArrayRef& posB, bool execute, GamePiece* thisGp,
                      GamePiece* otherGp) override;
    using PieceDefinition::powerMatched;

    // The square of cells within `radius` rings around `arrayRef`, all blastDelay later.
    void doBombPower(const ArrayRef& arrayRef, int radius);
    // The same blast, leaving the piece in `spared` to the routine that owns it.
    void doBombPowerSparing(const ArrayRef& arrayRef, int radius, const Board* spared);
    Routine doPowerMergeX(ArrayRef posA, ArrayRef posB, int radius);
    Routine doPowerMergeXX(ArrayRef posA, ArrayRef posB, int radius, std::shared_ptr<GamePiece> thisGp,
                           std::shared_ptr<GamePiece> otherGp);

protected:
    bool shapeFound(const BoardList& x, const BoardList& y, const BoardList& trbl,
                    const BoardList& tlbr) const override;
    int basketsForMaking() const override { return 2; }
    bool keepsColour() const override { return true; }

private:
    void extendIntoLines(Board& centre);
};

} // namespace orchard
