#pragma once

#include "engine/GameEvents.h"
#include "engine/PieceDefinition.h"
#include "pieces/Timings.h"
#include "platform/Vec.h"

#include <memory>
#include <string>

namespace orchard {

class Board;
class GameManager;
class GamePiece;

// The special kinds made by longer lines and crossings. Each turns the examined cell into its
// kind when its shape is found; their powers are their own.
class SpecialPieceKind : public PieceDefinition {
public:
    bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY,
                         BoardList& linkedCubesTRBL, BoardList& linkedCubesTLBR) override;

protected:
    virtual bool shapeFound(const BoardList& linkedCubesX, const BoardList& linkedCubesY,
                            const BoardList& linkedCubesTRBL, const BoardList& linkedCubesTLBR) const = 0;
    // Baskets the player earns for making one.
    virtual int basketsForMaking() const = 0;
    // Colourless kinds take colour 0 and drop the old visual at once.
    virtual bool keepsColour() const = 0;

    // The shared steps of the powers.
    // Tells the sound and effects of the level what the power does at the cell.
    void tell(GameEventType type, const ArrayRef& at, std::string_view kind = {});
    // Hands the cells from `from` towards `direction` to delayed destruction, one step of
    // sweepStep apart, nearest first; the first `skipped` cells are left alone but still count
    // towards the delay.
    void sweep(Board& from, BoardDirection direction, int mScore, int skipped = 0);
    // Every cell of the board once, waveStep later per step of |dx| + |dy| from `centre`.
    void diamondWave(const ArrayRef& centre, int mScore);
};

// A piece held for the length of a routine, so that waiting never leaves it dangling.
std::shared_ptr<GamePiece> held(GamePiece* gp);

} // namespace orchard
