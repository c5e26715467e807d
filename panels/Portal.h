#pragma once

#include "engine/Enums.h"
#include "panels/RuledPanel.h"

#include <vector>

namespace orchard {

// A portal entry: it takes pieces from upstream like any cell but never lets them fall on;
// each piece it receives is handed to its exit, from where it falls on downstream. Entries and
// exits with the same durability are paired; the first exit of an entry in grid order is used.
class PortalA : public RuledPanel {
public:
    PortalA() : RuledPanel({false, false, false, true, false, false, true}) {}

    // Pairs of all entries of the board: boardB[i] is the exit of boardA[i].
    std::vector<Board*> boardA;
    std::vector<Board*> boardB;

    const char* kindName() const override { return "PortalA"; }
    void awake() override;
    void onGameStart(Board& board) override;
    void onPanelCreate(BoardPanel& bp) override;
    bool gotHit(BoardPanel&) override { return false; }
    bool splashDamage(BoardPanel&) override { return false; }
    // Asked in every gravity pass: moves a piece that has arrived on to the exit, then wants a
    // piece only while the exit is empty and something downstream of it needs one.
    bool allowsGravity(BoardPanel& bp) override;
    bool movesPiecesWhenAsked() const override { return !boardA.empty(); }

    // The cell one step beyond `board` in the direction of gravity; it may lie outside the grid.
    ArrayRef getExitPath(const Board& board) const;

private:
    void passToExit(Board& entry, Board& exit, const ArrayRef& beyond);
};

// A portal exit: fed only by its entries, it gives its piece on downstream.
class PortalB : public RuledPanel {
public:
    PortalB() : RuledPanel({false, false, false, true, true, false, false}) {}
    const char* kindName() const override { return "PortalB"; }
    void onPanelCreate(BoardPanel& bp) override;
    bool gotHit(BoardPanel&) override { return false; }
    bool splashDamage(BoardPanel&) override { return false; }
};

} // namespace orchard
