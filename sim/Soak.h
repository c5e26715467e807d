#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace orchard {

// One soak run: a level played from a seed with random drags, to shake out crashes, boards that
// break their own rules, and levels whose end disagrees with itself.
struct SoakOptions {
    int level = 0;
    uint64_t seed = 0;
    // Enough drags and time for a move level to run out of moves: most random drags make no line
    // and are taken back without costing a move, and on the later levels' boards, with few moves
    // to find, 2400 left a level of 32 moves with 5 still to play at 600 s.
    int drags = 4800;
    double until = 600.0;
};

struct SoakRun {
    // 0 the level ended once and agreed with itself, 2 bad options, 3 the level was refused,
    // 4 the level never ended, its end disagrees with itself, or a frame left the board breaking
    // one of its rules (see boardProblem).
    int status = 0;
    // One line for the soak's log: level, seed, drags, won, score, moves and how the level ended.
    nlohmann::ordered_json summary;
    // What went wrong, empty when nothing did.
    std::string problem;
};

// Reads `--level N --seed S [--drags K] [--until T]`; the error names the faulty option.
std::string readSoakOptions(const std::vector<std::string>& args, SoakOptions& options);

SoakRun soak(const SoakOptions& options);

// What is wrong with how a report's level ended by `until` seconds, empty when it ended once and
// its end-of-level events agree on the result.
std::string endOfLevelProblem(const nlohmann::ordered_json& report, double until);

} // namespace orchard
