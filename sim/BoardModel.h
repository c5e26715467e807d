#pragma once

#include "sim/BotView.h"

#include <array>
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
        // ' ' no piece, '?' a piece not yet known, 'n' a fruit, or the token's letter.
        char kind = ' ';
        int colour = -1;
    };
    using Cells = std::vector<Piece>;

    int at(int x, int row) const { return row * width + x; }
    bool movable(int x, int row) const;
    bool swapSetsOff(const Cells& cells, int a, int b) const;
    bool standsInLine(const Cells& cells, int cell) const;
    std::vector<bool> lines(const Cells& cells, Cascade& cascade, std::vector<int>& newSpecials) const;
    void fire(const Cells& cells, std::vector<bool>& gone, Cascade& cascade) const;
    void markColour(const Cells& cells, int colour, std::vector<bool>& gone) const;
    int commonestColour(const Cells& cells) const;
    void remove(Cells& cells, const std::vector<bool>& gone, const std::vector<int>& kept,
                Cascade& cascade) const;
    void fall(Cells& cells, Cascade& cascade) const;
    BotMove moveOf(int a, int b) const;

    int width = 0;
    int height = 0;
    Cells start;
    std::vector<bool> locked;
    // A board shown settled has no line of its own; then a swap can only make one through one of
    // the two cells it swaps.
    bool startHasLines = false;
};

} // namespace orchard
