#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orchard {

// `play --level N|--all [--games K] [--bot NAME] [--jobs J] [--seed S] [--json FILE]`.
struct PlayOptions {
    // The levels to play: one, or with --all every shipped level.
    std::vector<int> levels;
    int games = 100;
    std::string bot = "greedy";
    int jobs = 1;
    uint64_t seed = 1;
    // Where the JSON goes, empty for nowhere; the chart goes beside it.
    std::string jsonPath;
};

// The most games a level, and processes, a play may ask for.
inline constexpr int mostGames = 100000;
inline constexpr int mostJobs = 64;

// Reads the play command's options; the error names the faulty one.
std::string readPlayOptions(const std::vector<std::string>& args, PlayOptions& options);

// `levels [--games K]`: how many seeds the greedy bot may try on each level.
std::string readLevelsOptions(const std::vector<std::string>& args, int& games);

// The chart's file beside the JSON's: FILE.json becomes FILE.svg, any other name gains .svg.
std::string chartPathFor(const std::string& jsonPath);

} // namespace orchard
