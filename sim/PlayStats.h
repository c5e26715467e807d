#pragma once

#include "sim/BotGame.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orchard {

// A share with its 95 % interval (Wilson's, which stays inside 0-1 and is fair for few games
// and for shares near 0 or 1).
struct Share {
    int count = 0;
    int of = 0;
    double low = 0.0;
    double high = 0.0;
    double rate() const { return of ? static_cast<double>(count) / of : 0.0; }
};

Share wilson(int count, int of);

// The value at or below which `percent` of the sorted values lie (nearest rank); 0 for none.
long long percentile(const std::vector<long long>& sorted, double percent);

// How one level went over its games.
struct LevelSummary {
    int level = 0;
    Share wins;
    int refused = 0;
    std::array<int, 4> stars{};
    // Moves left on the games won, and every game's score, both sorted.
    std::vector<long long> movesLeft;
    std::vector<long long> scores;
    // Why the games lost were lost: the levelEnd reason and how often.
    std::map<std::string, int> lostBy;
    // The seeds of the games lost, in the order played, to look at one again.
    std::vector<uint64_t> lostSeeds;
};

// The games grouped by level, in the order the levels first come.
std::vector<LevelSummary> summarise(const std::vector<GameResult>& games);

nlohmann::ordered_json summaryJson(const LevelSummary& summary);

} // namespace orchard
