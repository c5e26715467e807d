#include "engine/BoardPanel.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/LineRuns.h"
#include "platform/Engine.h"

#include <string>

namespace orchard {

namespace {

// Deals tried before the reshuffle settles for one without a move.
constexpr int maxDeals = 50;

} // namespace

// A reshuffle deals fresh fruit into every cell that may hold a piece, with no ready-made line
// to fire for free and a move for the player. Special pieces and worms keep their cells.
void GameManager::dealBoard() {
    const std::vector<Board*> dealt = cellsToDeal();
    bool dealtWell = false;
    for (int deal = 0; deal < maxDeals && !dealtWell; ++deal) {
        dealtWell = dealColours(dealt) && hasPossibleMove();
    }
    if (!dealtWell) {
        engine().log().write(
            "No reshuffle without a ready-made line and with a move in " + std::to_string(maxDeals) +
            " deals: the last deal stays, and the board is reshuffled again once it settles");
    }
    // Dealt cells are dressed in their dealt colour; reset leaves the other cells' pieces alone.
    for (const auto& cell : board) {
        cell->reset(pieceTypes[0], cell->isFilled() ? cell->piece()->slotNum : 0);
    }
}

std::vector<Board*> GameManager::cellsToDeal() const {
    std::vector<Board*> dealt;
    for (const auto& cell : board) {
        if (cell->panel && cell->panel->isFillable() && (!cell->isFilled() || !cell->pd()->ignoreReset)) {
            dealt.push_back(cell.get());
        }
    }
    return dealt;
}

// Colours go in grid order; each cell takes the first colour, from a random one on, that puts it
// in no line with the cells dealt before it and the pieces that stay. Answers whether every cell
// found one (with fewer than three colours some cannot).
bool GameManager::dealColours(const std::vector<Board*>& dealt) {
    for (Board* cell : dealt) {
        if (!cell->isFilled()) {
            cell->createObject(pieceTypes[0], 0);
        }
        cell->piece()->pd = pieceTypes[0];
        cell->piece()->slotNum = -1;
    }
    const int colours = activeColours();
    bool noLine = true;
    for (Board* cell : dealt) {
        const int first = ranType();
        int colour = first;
        for (int step = 1; step < colours && makesLine(*this, cell->x(), cell->y(), colour); ++step) {
            colour = (first + step) % colours;
        }
        noLine = noLine && !makesLine(*this, cell->x(), cell->y(), colour);
        cell->piece()->slotNum = colour;
    }
    return noLine;
}

} // namespace orchard
