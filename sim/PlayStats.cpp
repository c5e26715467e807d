/*
 * Gathers game results into one summary a level and turns a summary into JSON. summarise works in
 * two passes: add counts and collects game by game, then the win interval is worked out from the
 * final counts and the lists are sorted. That order matters, since percentile reads its answer
 * straight from a position in a sorted list.
 */
#include "sim/PlayStats.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orchard {

namespace {

using ordered = nlohmann::ordered_json;

// The normal quantile of a two-sided 95 % interval.
constexpr double z = 1.959963984540054;

// Rounded to six places, so the JSON reads the same on every machine and standard library.
double rounded(double value) {
    return std::round(value * 1e6) / 1e6;
}

ordered percentilesJson(const std::vector<long long>& sorted) {
    // Null tells "no games" apart from real values of 0.
    if (sorted.empty()) {
        return nullptr;
    }
    ordered out = ordered::object();
    out["min"] = sorted.front();
    constexpr std::pair<const char*, int> ranks[] = {
        {"p10", 10}, {"p25", 25}, {"p50", 50}, {"p75", 75}, {"p90", 90}};
    for (const auto& [name, percent] : ranks) {
        out[name] = percentile(sorted, percent);
    }
    out["max"] = sorted.back();
    return out;
}

void add(LevelSummary& summary, const GameResult& game) {
    summary.wins.of += 1;
    summary.wins.count += game.won ? 1 : 0;
    summary.refused += game.refused ? 1 : 0;
    // The number of stars is the index, so it is clamped to stay inside the four counters.
    summary.stars[static_cast<size_t>(std::clamp(game.stars, 0, 3))] += 1;
    summary.scores.push_back(game.score);
    // A won game may carry no count of moves left, so this list can be shorter than the number of
    // wins.
    if (game.won && game.movesLeft) {
        summary.movesLeft.push_back(*game.movesLeft);
    }
    if (!game.won) {
        // A refused game counts as lost and stays in the share's total, under a reason of its own.
        summary.lostBy[game.refused ? "refused" : game.reason] += 1;
        summary.lostSeeds.push_back(game.seed);
    }
}

} // namespace

// With no games the interval is the whole of 0 to 1. For 0 wins of 10, centre and spread are both
// about 0.192 and scale about 1.384, so the interval runs from 0 to about 0.278 instead of
// shrinking to nothing.
Share wilson(int count, int of) {
    Share share{count, of, 0.0, 1.0};
    if (of == 0) {
        return share;
    }
    const double n = of;
    const double p = count / n;
    const double centre = p + z * z / (2 * n);
    const double spread = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    const double scale = 1 + z * z / n;
    // The limits catch rounding that strays just past 0 or 1.
    share.low = std::max(0.0, (centre - spread) / scale);
    share.high = std::min(1.0, (centre + spread) / scale);
    return share;
}

long long percentile(const std::vector<long long>& sorted, double percent) {
    if (sorted.empty()) {
        return 0;
    }
    // For 10 values, 25 percent gives ceil(2.5) = 3, the third value at index 2. The clamp below
    // turns the rank 0 of 0 percent into the first value.
    const auto rank = static_cast<long long>(std::ceil(percent / 100.0 * static_cast<double>(sorted.size())));
    return sorted[static_cast<size_t>(
        std::clamp<long long>(rank - 1, 0, static_cast<long long>(sorted.size()) - 1))];
}

std::vector<LevelSummary> summarise(const std::vector<GameResult>& games) {
    std::vector<LevelSummary> levels;
    for (const GameResult& game : games) {
        auto found = std::find_if(levels.begin(), levels.end(),
                                  [&](const LevelSummary& summary) { return summary.level == game.level; });
        if (found == levels.end()) {
            LevelSummary fresh;
            fresh.level = game.level;
            levels.push_back(fresh);
            // push_back may move the elements, so the iterator is taken afresh.
            found = levels.end() - 1;
        }
        add(*found, game);
    }
    for (LevelSummary& summary : levels) {
        summary.wins = wilson(summary.wins.count, summary.wins.of);
        std::sort(summary.scores.begin(), summary.scores.end());
        std::sort(summary.movesLeft.begin(), summary.movesLeft.end());
    }
    return levels;
}

ordered summaryJson(const LevelSummary& summary) {
    ordered out = ordered::object();
    out["level"] = summary.level;
    out["games"] = summary.wins.of;
    out["won"] = summary.wins.count;
    out["winRate"] = rounded(summary.wins.rate());
    out["winInterval"] = ordered::array({rounded(summary.wins.low), rounded(summary.wins.high)});
    out["refused"] = summary.refused;
    out["stars"] = summary.stars;
    out["movesLeftWhenWon"] = percentilesJson(summary.movesLeft);
    out["score"] = percentilesJson(summary.scores);
    ordered lost = ordered::object();
    for (const auto& [reason, count] : summary.lostBy) {
        lost[reason] = count;
    }
    out["lostBy"] = lost;
    out["lostSeeds"] = summary.lostSeeds;
    return out;
}

} // namespace orchard
