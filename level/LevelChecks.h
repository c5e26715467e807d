#pragma once

#include "level/GP_ClassData.h"
#include "level/LevelFile.h"

#include <string>

namespace orchard {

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
