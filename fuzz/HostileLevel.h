#pragma once

#include "fuzz/EdgeValues.h"

#include <nlohmann/json.hpp>

namespace orchard::fuzzing {

// A level file of the shipped 7 x 9 board, every member present or not, mostly of the right type
// with edge values, now and then anything at all. Most pass the level checks, so the game has to
// play what they ask for.
nlohmann::json hostileLevel(EdgeValues& edge);

// Drags from a cell of the 7 x 9 board onto a neighbour, at times within the brief play, with now
// and then a tap, a booster button or a cell off the board.
nlohmann::json hostileActions(EdgeValues& edge);

} // namespace orchard::fuzzing
