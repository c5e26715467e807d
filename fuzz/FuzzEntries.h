#pragma once

#include "sim/Scenario.h"

#include <string>
#include <string_view>

// The game's readers of outside input, each as one call on the text it reads. The fuzz targets and
// the regression test both go through these, so an input that once failed is replayed exactly.
namespace orchard::fuzzing {

// How long a fuzzed scenario may play, in seconds of game time: long enough for a few swaps to
// cascade and settle, short enough for hundreds of runs a second.
inline constexpr double briefPlay = 3.0;

// The level file checker with the limits of the shipped level scene; the reason a file is
// refused, empty when it would play.
std::string checkLevelFile(std::string_view text);

// A store holding `text` as the map progress, read, shown on the world map and then given a win
// on level 1. Returns the map progress the store holds afterwards.
std::string readDataMap(std::string_view text);

// A scenario read and, when it can be read, played for at most `briefPlay` seconds.
ScenarioOutcome playScenarioBriefly(std::string_view text);

} // namespace orchard::fuzzing
