#include "level/LevelChecks.h"

#include <optional>

namespace orchard {

namespace {

struct Cell {
    int x;
    int y;
};

std::string named(const Cell& cell) {
    return "{" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + "}";
}

// The level file lists cells row by row from the bottom row.
PanelKindFacts factsAt(const GP_ClassData& level, const LevelLimits& limits, const Cell& cell) {
    const auto kind =
        static_cast<size_t>(level.num[static_cast<size_t>(cell.y * limits.boardWidth + cell.x)]);
    return kind < limits.panelFacts.size() ? limits.panelFacts[kind] : PanelKindFacts{};
}

bool inside(const LevelLimits& limits, const Cell& cell) {
    return cell.x >= 0 && cell.x < limits.boardWidth && cell.y >= 0 && cell.y < limits.boardHeight;
}

// Every entry of a level file leads to the first exit in grid order (column by column).
std::optional<Cell> firstExit(const GP_ClassData& level, const LevelLimits& limits) {
    for (int x = 0; x < limits.boardWidth; ++x) {
        for (int y = 0; y < limits.boardHeight; ++y) {
            if (factsAt(level, limits, {x, y}).portalExit) {
                return Cell{x, y};
            }
        }
    }
    return std::nullopt;
}

// A piece that leaves the exit falls on towards any entry in its path, which would hand it straight
// back to the exit: those pieces would go round for ever and the board would never settle. Rocks and
// ice in between do not help, as they break into plain cells.
std::string checkPortals(const GP_ClassData& level, const LevelLimits& limits) {
    const std::optional<Cell> exit = firstExit(level, limits);
    if (!exit || (limits.fallX == 0 && limits.fallY == 0)) {
        return {};
    }
    for (Cell cell{exit->x + limits.fallX, exit->y + limits.fallY}; inside(limits, cell);
         cell = {cell.x + limits.fallX, cell.y + limits.fallY}) {
        if (factsAt(level, limits, cell).portalEntry) {
            return "portal entry " + named(cell) + " lies in the fall path of its exit " + named(*exit) +
                   ": its pieces would go round for ever";
        }
    }
    return {};
}

std::string checkPlayableCell(const GP_ClassData& level, const LevelLimits& limits) {
    for (int y = 0; y < limits.boardHeight; ++y) {
        for (int x = 0; x < limits.boardWidth; ++x) {
            if (factsAt(level, limits, {x, y}).playable) {
                return {};
            }
        }
    }
    return "no cell of the board holds a fruit the player can move";
}

} // namespace

// Called once the panel list is known to cover the board with known kinds.
std::string checkBoard(const GP_ClassData& level, const LevelLimits& limits) {
    std::string why = checkPlayableCell(level, limits);
    return why.empty() ? checkPortals(level, limits) : why;
}

} // namespace orchard
