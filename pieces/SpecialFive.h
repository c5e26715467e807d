#pragma once

#include "pieces/SpecialPieceKind.h"
#include "platform/Routine.h"

#include <memory>

namespace orchard {

// Made by a straight line of five; its power is the colour sweep, every fruit of one colour
// struck in turn by a flying effect. Destroyed, it sweeps a random colour; swapped with a fruit
// it sweeps that colour, with a line piece it turns that colour into line pieces and fires them,
// with a bomb it sweeps the bomb's colour, blasts and sweeps a second colour, and with another
// five it clears the board in a diamond wave.
class SpecialFive : public SpecialPieceKind {
public:
    const char* kindName() const override { return "SpecialFive"; }
    PieceRole role() const override { return PieceRole::five; }
    bool performPower(const ArrayRef& arrayRef) override;
    bool powerMatched(const ArrayRef& posA, const ArrayRef& posB, bool execute, GamePiece* thisGp,
                      GamePiece* otherGp) override;
    using PieceDefinition::powerMatched;
    void extraPiecePositioning(GameObject& thisPiece) override;

    // Sweeps colour `slotNum` after `delay`, the flights leaving from `arrayRef`; at the end
    // the piece then in `thisBd` is destroyed `delay` later.
    Routine specialFiveColored(ArrayRef arrayRef, Board* thisBd, int slotNum, float delay, bool visuals);
    Routine specialMergeFive(ArrayRef posA, ArrayRef posB, std::shared_ptr<GamePiece> thisGp,
                             std::shared_ptr<GamePiece> otherGp, float delay);
    Routine doPowerMergeFiveVH(ArrayRef posA, ArrayRef posB, std::shared_ptr<GamePiece> thisGp,
                               std::shared_ptr<GamePiece> otherGp, float delay);
    Routine doPowerMergeFiveX(ArrayRef posA, ArrayRef posB, std::shared_ptr<GamePiece> thisGp,
                              std::shared_ptr<GamePiece> otherGp);
    Routine doPowerMergeFiveFive(ArrayRef posA, ArrayRef posB, std::shared_ptr<GamePiece> thisGp,
                                 std::shared_ptr<GamePiece> otherGp);

protected:
    bool shapeFound(const BoardList& x, const BoardList& y, const BoardList& trbl,
                    const BoardList& tlbr) const override;
    int basketsForMaking() const override { return 5; }
    bool keepsColour() const override { return false; }

private:
    template <class Kind> Kind* kindInPlay() const;
    bool drawSecondColour(int first, int& second);
};

} // namespace orchard
