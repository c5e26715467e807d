#pragma once

#include "engine/PieceDefinition.h"

namespace orchard {

// The special kinds made by longer lines and crossings. Each turns the examined cell into its
// kind when its shape is found; their powers are their own.
class SpecialPieceKind : public PieceDefinition {
public:
    bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY,
                         BoardList& linkedCubesTRBL, BoardList& linkedCubesTLBR) override;

protected:
    virtual bool shapeFound(const BoardList& linkedCubesX, const BoardList& linkedCubesY,
                            const BoardList& linkedCubesTRBL, const BoardList& linkedCubesTLBR) const = 0;
};

// A vertical line of four or more.
class HorizontalPiece : public SpecialPieceKind {
public:
    const char* kindName() const override { return "HorizontalPiece"; }

protected:
    bool shapeFound(const BoardList& x, const BoardList& y, const BoardList& trbl,
                    const BoardList& tlbr) const override;
};

// A horizontal line of four or more.
class VerticalPiece : public SpecialPieceKind {
public:
    const char* kindName() const override { return "VerticalPiece"; }

protected:
    bool shapeFound(const BoardList& x, const BoardList& y, const BoardList& trbl,
                    const BoardList& tlbr) const override;
};

// Two lines of three crossing: an L, a T or a cross.
class BombPiece : public SpecialPieceKind {
public:
    const char* kindName() const override { return "BombPiece"; }

protected:
    bool shapeFound(const BoardList& x, const BoardList& y, const BoardList& trbl,
                    const BoardList& tlbr) const override;
};

// A line of five or more.
class SpecialFive : public SpecialPieceKind {
public:
    const char* kindName() const override { return "SpecialFive"; }

protected:
    bool shapeFound(const BoardList& x, const BoardList& y, const BoardList& trbl,
                    const BoardList& tlbr) const override;
};

// A line of six or more.
class SpecialSix : public SpecialPieceKind {
public:
    const char* kindName() const override { return "SpecialSix"; }

protected:
    bool shapeFound(const BoardList& x, const BoardList& y, const BoardList& trbl,
                    const BoardList& tlbr) const override;
};

// The worm: never made by a match; it wanders down with gravity to a goal cell.
class TreasurePiece : public PieceDefinition {
public:
    TreasurePiece() { createdByMatch = false; }
    const char* kindName() const override { return "TreasurePiece"; }
    bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY,
                         BoardList& linkedCubesTRBL, BoardList& linkedCubesTLBR) override;
};

} // namespace orchard
