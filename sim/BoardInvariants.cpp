#include "sim/BoardInvariants.h"

#include "engine/Board.h"
#include "engine/BoardPanel.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/LineRuns.h"
#include "extras/GP_TrayBasket.h"
#include "platform/GameObject.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace orchard {

namespace {

std::string cellName(const Board& cell) {
    return "cell [" + std::to_string(cell.x()) + ", " + std::to_string(cell.y()) + "]";
}

std::string broken(const Board& cell, const std::string& rule, const std::string& seen) {
    return cellName(cell) + " breaks \"" + rule + "\": " + seen;
}

// Checked over the whole board before any piece's own cell, so a piece placed in a second cell
// is named as shared rather than as lost by its first.
std::string sharedPieces(const GameManager& gm) {
    std::map<const GamePiece*, const Board*> holders;
    for (const auto& cell : gm.cells()) {
        if (const GamePiece* piece = cell->piece().get()) {
            if (auto [holder, first] = holders.emplace(piece, cell.get()); !first) {
                return broken(*cell, "no two cells share a piece",
                              "its piece is also in " + cellName(*holder->second));
            }
        }
    }
    return {};
}

std::string piecesNamingOtherCells(const GameManager& gm) {
    for (const auto& cell : gm.cells()) {
        const GamePiece* piece = cell->piece().get();
        if (piece && piece->master != cell.get()) {
            return broken(*cell, "the piece a cell holds names that cell",
                          piece->master ? "its piece names " + cellName(*piece->master)
                                        : "its piece names no cell");
        }
    }
    return {};
}

// Only once everything has landed and been checked: mid-cascade, lines and holes come and go. A
// level that is over empties its board without refilling it, so only a level in play counts.
bool settledInPlay(const GameManager& gm) {
    return gm.gameState == GameState::GameActive && gm.checkedPossibleMove && gm.boardIsSettled();
}

// Cells under a sealed row (ice, rocks) stay empty until it breaks or the board is reshuffled, so
// an empty cell is only wrong where something could have filled it: the edge new pieces drop in
// from, or a piece right above that is free to fall. What it should have been fed from, or empty.
std::string unfedFeeder(const GameManager& gm, const Board& cell) {
    if (!cell.panel || !cell.panel->isFillable() || !cell.replacementNeeded()) {
        return {};
    }
    const Board* above = gm.upstreamOf(cell);
    if (!above) {
        return "though new pieces drop in there";
    }
    if (!above->causesLandslideEffect() && above->allowGravity()) {
        return "though the piece in " + cellName(*above) + " is free to fall into it";
    }
    return {};
}

// A fruit left between two cells is drawn where the player cannot reach it and takes presses
// meant for its neighbours. Far less than a cell, well more than rounding.
constexpr float strayDistance = 0.01f;

std::string strayPiece(const Board& cell) {
    const GameObject* shown = cell.isFilled() ? cell.piece()->visual() : nullptr;
    if (!shown) {
        return {};
    }
    const Vec3 at = shown->transform.position();
    if (std::abs(at.x - cell.position.x) <= strayDistance &&
        std::abs(at.y - cell.position.y) <= strayDistance) {
        return {};
    }
    char seen[96];
    std::snprintf(seen, sizeof seen, "its piece is drawn at (%.3f, %.3f), the cell at (%.3f, %.3f)", at.x,
                  at.y, cell.position.x, cell.position.y);
    return broken(cell, "a settled board's pieces stand in their cells", seen);
}

std::string settledProblems(GameManager& gm) {
    if (!settledInPlay(gm)) {
        return {};
    }
    for (const auto& cell : gm.cells()) {
        if (std::string stray = strayPiece(*cell); !stray.empty()) {
            return stray;
        }
        if (std::string feeder = unfedFeeder(gm, *cell); !feeder.empty()) {
            return broken(*cell, "a settled board has no empty playable cell",
                          "it holds no piece, " + feeder);
        }
        if (cell->canBeMatched() && makesLine(gm, cell->x(), cell->y(), cell->piece()->slotNum)) {
            return broken(*cell, "a settled board has no line",
                          "its colour " + std::to_string(cell->piece()->slotNum) +
                              " stands in a line of three");
        }
    }
    return {};
}

std::string negative(const std::string& what, int64_t value) {
    return "the board breaks \"counts and stocks never negative\": " + what + " is " + std::to_string(value);
}

std::string countProblems(GameManager& gm) {
    const std::pair<const char*, int64_t> counts[] = {
        {"the score", gm.score},
        {"the moves made", gm.moves},
        {"the combo", gm.currentCombo},
        {"the swaps under way", gm.swapsUnderWay.count()},
        {"the powers running", gm.powersRunning.count()},
    };
    for (const auto& [what, value] : counts) {
        if (value < 0) {
            return negative(what, value);
        }
    }
    for (size_t kind = 0; kind < gm.matchCount.size(); ++kind) {
        if (gm.matchCount[kind] < 0) {
            return negative("the match count of kind " + std::to_string(kind), gm.matchCount[kind]);
        }
    }
    const GP_TrayBasket::Counters& tray = GP_TrayBasket::counters(gm.engine());
    if (tray.totalBaket < 0) {
        return negative("the basket stock", tray.totalBaket);
    }
    if (tray.SoluongBasket < 0) {
        return negative("the baskets on the tray", tray.SoluongBasket);
    }
    return {};
}

} // namespace

std::string boardProblem(GameManager& gm) {
    std::string problem = sharedPieces(gm);
    if (problem.empty()) {
        problem = piecesNamingOtherCells(gm);
    }
    if (problem.empty()) {
        problem = settledProblems(gm);
    }
    if (problem.empty()) {
        problem = countProblems(gm);
    }
    return problem;
}

} // namespace orchard
