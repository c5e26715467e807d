/*
 * Takes the greedy ranking's best few untried swaps and plays each out in a fresh copy of the
 * game, keeping the one that stands best once the board settles. Each rehearsal starts from the
 * same setup and replays the moves chosen so far on their frames, so the played list has to match
 * the real game.
 */
#include "sim/LookaheadBot.h"

#include "sim/GreedyBot.h"

#include <algorithm>

namespace orchard {

namespace {

// Each candidate costs a whole replay of the game, so this bounds the time per move.
constexpr size_t candidates = 4;

int missionsLeft(const BotView& view) {
    int left = 0;
    if (view.goal.is_object() && view.goal.contains("missions")) {
        for (const auto& mission : view.goal["missions"]) {
            left += mission.value("left", 0);
        }
    }
    return left;
}

// A won level beats everything, a lost one nothing; in between, the missions come before the score.
double standing(const BotView& view) {
    if (view.won) {
        return *view.won ? 1e12 : -1e12;
    }
    // Each piece still asked for costs 100 points: 2000 with 3 left stands at 1700, below 1800
    // with none left.
    return static_cast<double>(view.score) - 100.0 * missionsLeft(view);
}

} // namespace

LookaheadBot::LookaheadBot(const GameSetup& game) : setup(game) {}

std::optional<BotMove> LookaheadBot::choose(const BotView& view) {
    if (view.board != lastBoard) {
        lastBoard = view.board;
        tried.clear();
    }
    std::vector<BotMove> options;
    for (const RankedMove& ranked : rankedMoves(view)) {
        if (options.size() < candidates &&
            std::find(tried.begin(), tried.end(), ranked.move) == tried.end()) {
            options.push_back(ranked.move);
        }
    }
    if (options.empty()) {
        return std::nullopt;
    }
    BotMove best = options.front();
    // A lone option has no rival, so its rehearsal is skipped.
    double bestStanding = options.size() > 1 ? rehearse(best, view.frame) : 0.0;
    for (size_t i = 1; i < options.size(); ++i) {
        // A tie keeps the earlier option, the one the greedy ranking prefers.
        if (const double result = rehearse(options[i], view.frame); result > bestStanding) {
            best = options[i];
            bestStanding = result;
        }
    }
    tried.push_back(best);
    played.push_back({view.frame, best});
    return best;
}

double LookaheadBot::rehearse(const BotMove& candidate, int frame) const {
    BotGame rehearsal(setup);
    if (!rehearsal.begin()) {
        return 0.0;
    }
    rehearsal.replay(played, frame);
    rehearsal.move(candidate);
    rehearsal.settle();
    return standing(rehearsal.view());
}

} // namespace orchard
