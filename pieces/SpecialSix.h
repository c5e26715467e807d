#pragma once

#include "pieces/SpecialPieceKind.h"
#include "platform/Routine.h"

namespace orchard {

// Made by a straight line of six; destroyed, or swapped with any destructible piece, it clears
// the whole board in a diamond wave spreading from its cell. Every piece of the wave scores 50.
class SpecialSix : public SpecialPieceKind {
public:
    static constexpr int waveScore = 50;

    const char* kindName() const override { return "SpecialSix"; }
    bool performPower(const ArrayRef& arrayRef) override;
    bool powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition* thisPd,
                      PieceDefinition* otherPd) override;
    using PieceDefinition::powerMatched;

    void doPower6Match(const ArrayRef& pos);
    Routine doPower6Merge(int posX1, int posY1, int posX2, int posY2);

protected:
    bool shapeFound(const BoardList& x, const BoardList& y, const BoardList& trbl,
                    const BoardList& tlbr) const override;
    int basketsForMaking() const override { return 0; }
    bool keepsColour() const override { return false; }
};

} // namespace orchard
