#pragma once

#include "pieces/SpecialPieceKind.h"
#include "platform/Routine.h"

namespace orchard {

// The two line pieces, made by a straight line of four: one clears its row, the other its
// column, cell after cell outward from the piece. Two of them swapped clear a cross.
class LinePiece : public SpecialPieceKind {
public:
    PieceRole role() const override { return PieceRole::line; }
    bool performPower(const ArrayRef& arrayRef) override;
    bool powerMatched(const ArrayRef& posA, const ArrayRef& posB, bool execute, GamePiece* thisGp,
                      GamePiece* otherGp) override;
    using PieceDefinition::powerMatched;

    // Two line pieces swapped: the row and the column through the target cell.
    Routine doPowerMergeHV(ArrayRef posA, ArrayRef posB, Board* thisBd, Board* otherBd);

protected:
    int basketsForMaking() const override { return 1; }
    bool keepsColour() const override { return true; }
    // This kind's own line through `at`, with its effect and sound.
    virtual void ownLine(const ArrayRef& at) = 0;
    // The line of the other orientation through `at`, with its effect.
    virtual void crossingLine(const ArrayRef& at) = 0;
    void sweepRow(const ArrayRef& at);
    void sweepColumn(const ArrayRef& at);
};

// Made by a vertical line of four or more; clears its row.
class HorizontalPiece : public LinePiece {
public:
    const char* kindName() const override { return "HorizontalPiece"; }
    void doHorizontalPower(const ArrayRef& arrayRef);

protected:
    bool shapeFound(const BoardList& x, const BoardList& y, const BoardList& trbl,
                    const BoardList& tlbr) const override;
    void ownLine(const ArrayRef& at) override { doHorizontalPower(at); }
    void crossingLine(const ArrayRef& at) override;
};

// Made by a horizontal line of four or more; clears its column.
class VerticalPiece : public LinePiece {
public:
    const char* kindName() const override { return "VerticalPiece"; }
    void doVerticalPower(const ArrayRef& arrayRef);

protected:
    bool shapeFound(const BoardList& x, const BoardList& y, const BoardList& trbl,
                    const BoardList& tlbr) const override;
    void ownLine(const ArrayRef& at) override { doVerticalPower(at); }
    void crossingLine(const ArrayRef& at) override;
};

// A horizontal or a vertical line piece, or a kind derived from one.
bool isLinePiece(const PieceDefinition* kind);

} // namespace orchard
