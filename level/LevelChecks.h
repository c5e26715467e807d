#pragma once

#include "level/GP_ClassData.h"
#include "level/LevelFile.h"

#include <string>

namespace orchard {

// Worm and fruit counts and moves are shown and counted as small numbers; beyond these a level
// could not be played through, nor its leftovers spent in a sensible time. Whatever reads a
// level file keeps to them.
struct LevelBounds {
    static constexpr int maxWormsPerKind = 999;
    static constexpr int maxFruitPerMission = 999;
    static constexpr int maxMoves = 999;
    static constexpr float maxSeconds = 3600.f;
    // Fruit bombs come in one at a time as the level goes on: never more than the most moves.
    static constexpr int maxFruitBombs = maxMoves;
    // Far beyond any score a level of at most 999 moves or an hour reaches: a larger star score is
    // a slip of the keyboard, and its star could never be won.
    static constexpr int maxStarScore = 99999999;
};

// Each check gives the reason a level cannot be played, or nothing when it can.

// Panels: at least one cell the player can use, and portals whose pieces always move on.
std::string checkBoard(const GP_ClassData& level, const LevelLimits& limits);

// Fruits in play: enough of them, each with its art, none twice.
std::string checkFruitSet(const GP_ClassData& level, const LevelLimits& limits);

// Goals: one item goal at most, missions the level can supply and show, counts and
// thresholds that make sense.
std::string checkGoals(const GP_ClassData& level, const LevelLimits& limits);

// Moves, seconds and fruit bombs within what a level can be played through.
std::string checkLimits(const GP_ClassData& level);

} // namespace orchard
