/*
 * Scores each swap by playing its cascade on a model of the board and picks the best one not yet
 * tried. A view is turned into a BoardModel and a list of mission needs, each swap gets one number
 * from valueOf, and the sorted list serves GreedyBot::choose. The bot remembers what it tried
 * until the board changes, so repeated calls on one board work down the ranking and end with no
 * move.
 */
#include "sim/GreedyBot.h"

#include "sim/BoardModel.h"

#include <algorithm>

namespace orchard {

namespace {

// What each mission item still asks for, read from the goal once for all the swaps of a view.
struct MissionLeft {
    int colour = -1;
    int left = 0;
};

std::vector<MissionLeft> missionsLeft(const BotView& view) {
    std::vector<MissionLeft> wanted;
    const auto missions = view.goal.is_object() ? view.goal.find("missions") : view.goal.end();
    if (!view.goal.is_object() || missions == view.goal.end()) {
        return wanted;
    }
    for (size_t item = 0; item < missions->size() && item < view.missionColours.size(); ++item) {
        wanted.push_back({view.missionColours[item], (*missions)[item].value("left", 0)});
    }
    return wanted;
}

double missionValue(const std::vector<MissionLeft>& wanted, const Cascade& cascade) {
    double value = 0.0;
    for (const MissionLeft& mission : wanted) {
        if (mission.colour >= 0 && mission.left > 0) {
            // Pieces beyond what the mission needs earn nothing here: 5 cleared with 3 left add 4
            // * 3 = 12.
            value +=
                4.0 * std::min(mission.left, cascade.clearedByColour[static_cast<size_t>(mission.colour)]);
        }
    }
    return value;
}

double valueOf(const std::vector<MissionLeft>& wanted, const Cascade& cascade) {
    // The first wave is the swap's own match, so only later ones earn the bonus: 7 pieces in 2
    // waves with one special made give 7 + 3 + 2 = 12.
    return cascade.cleared + 3.0 * cascade.specialsMade + 2.0 * cascade.specialsFired +
           2.0 * (cascade.waves - 1) + missionValue(wanted, cascade) + 2.0 * cascade.wormDrop +
           10.0 * cascade.wormsOut;
}

} // namespace

std::vector<RankedMove> rankedMoves(const BotView& view) {
    const BoardModel model(view.board, view.panels);
    const std::vector<MissionLeft> wanted = missionsLeft(view);
    const std::vector<BotMove> swaps = model.swaps();
    std::vector<RankedMove> ranked;
    ranked.reserve(swaps.size());
    for (const BotMove& move : swaps) {
        if (const std::optional<Cascade> cascade = model.play(move)) {
            ranked.push_back({valueOf(wanted, *cascade), move});
        }
    }
    // Stability matters: equal values keep the model's order, so the same board gives the same
    // choice.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const RankedMove& a, const RankedMove& b) { return a.value > b.value; });
    return ranked;
}

std::optional<BotMove> GreedyBot::choose(const BotView& view) {
    if (view.board != lastBoard) {
        lastBoard = view.board;
        tried.clear();
    }
    for (const RankedMove& ranked : rankedMoves(view)) {
        if (std::find(tried.begin(), tried.end(), ranked.move) == tried.end()) {
            tried.push_back(ranked.move);
            return ranked.move;
        }
    }
    return std::nullopt;
}

} // namespace orchard
