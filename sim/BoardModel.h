#pragma once

#include "sim/BotView.h"

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace orchard {

// What a swap sets off on a copy of the board, as a simple model of the rules sees it.
struct Cascade {
    int cleared = 0;
    std::array<int, 9> clearedByColour{};
    int specialsMade = 0;
    int specialsFired = 0;
    // Rounds of matches: 1 for the swap's own, one more for each that the falling pieces make.
    int waves = 0;
    // Cells the worms fell, and the worms that reached the bottom row.
    int wormDrop = 0;
    int wormsOut = 0;
};

// A player's picture of the rules, worked on the board's tokens alone: lines of three or more of
// one colour go, line pieces clear their row or column, bombs the cells around them, a five the
// fruit of one colour; four in a line leave a special, and the pieces above fall into the gaps.
// Fruit that would come in from above is unknown and makes no line. Cells without a piece ('.')
// hold nothing and let nothing through, and so do rocks and ice (panels 3, 4); locked cells
// (panel 2) do not move.
class BoardModel {
public:
    BoardModel(const std::vector<std::string>& rows, const std::vector<std::vector<int>>& panels);

    // The swaps of neighbouring pieces a player could try, bottom row first.
    std::vector<BotMove> swaps() const;
    // What the swap sets off, or nothing when the board would take it back.
    std::optional<Cascade> play(const BotMove& move) const;

private:
    struct Piece {
        static constexpr int noRun = std::numeric_limits<int>::min();

        Piece() = default;
        Piece(char pieceKind, int pieceColour);

        // ' ' no piece, '?' a piece not yet known, 'n' a fruit, or the token's letter.
        char kind = ' ';
        int colour = -1;
        // What the piece counts as in a run: its colour when it is coloured, otherwise a number no
        // colour has. Kept beside the kind so that finding runs looks at one number a cell.
        int run = noRun;
    };
    using Cells = std::vector<Piece>;
    // One byte a cell: a vector<bool> costs a shift and a mask at every look.
    using Marks = std::vector<unsigned char>;

    int at(int x, int row) const { return row * width + x; }
    bool movable(int cell) const;
    bool firstWave(int a, int b, Cascade& cascade) const;
    bool standsInLine(int cell) const;
    bool lines(Cascade& cascade) const;
    bool linesThrough(int a, int b, Cascade& cascade) const;
    bool linesWhereFallen(Cascade& cascade) const;
    void clearMarks() const;
    bool scanRow(int row, Cascade& cascade) const;
    bool scanColumn(int x, Cascade& cascade) const;
    bool scan(int first, int step, int length, unsigned char way, Cascade& cascade) const;
    void fire(Cascade& cascade) const;
    void fireOne(int cell, char kind) const;
    void markColour(int colour) const;
    int commonestColour() const;
    void remove(Cascade& cascade) const;
    void fall(Cascade& cascade) const;
    BotMove moveOf(int a, int b) const;

    int width = 0;
    int height = 0;
    Cells start;
    Marks locked;
    // A board shown settled has no line of its own; then a swap can only make one through one of
    // the two cells it swaps.
    bool startHasLines = false;

    // The board a swap is played out on, and what each wave marks on it. They are kept from one
    // swap to the next so that trying a swap allocates nothing; `cells` is the start again
    // between swaps.
    struct Scratch {
        Cells cells;
        Marks gone;
        Marks runs;
        Marks fired;
        std::vector<int> kept;
        // Each column's lowest row that lost a piece in the wave, -1 where none did.
        std::vector<int> lowestChange;
    };
    mutable Scratch scratch;
};

} // namespace orchard
