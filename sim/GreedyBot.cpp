#include "sim/GreedyBot.h"

#include "sim/BoardModel.h"

#include <algorithm>

namespace orchard {

namespace {

double missionValue(const BotView& view, const Cascade& cascade) {
    double value = 0.0;
    const auto missions = view.goal.is_object() ? view.goal.find("missions") : view.goal.end();
    if (!view.goal.is_object() || missions == view.goal.end()) {
        return value;
    }
    for (size_t item = 0; item < missions->size() && item < view.missionColours.size(); ++item) {
        const int colour = view.missionColours[item];
        const int left = (*missions)[item].value("left", 0);
        if (colour >= 0 && left > 0) {
            value += 4.0 * std::min(left, cascade.clearedByColour[static_cast<size_t>(colour)]);
        }
    }
    return value;
}

double valueOf(const BotView& view, const Cascade& cascade) {
    return cascade.cleared + 3.0 * cascade.specialsMade + 2.0 * cascade.specialsFired +
           2.0 * (cascade.waves - 1) + missionValue(view, cascade) + 2.0 * cascade.wormDrop +
           10.0 * cascade.wormsOut;
}

} // namespace

std::vector<RankedMove> rankedMoves(const BotView& view) {
    const BoardModel model(view.board, view.panels);
    std::vector<RankedMove> ranked;
    for (const BotMove& move : model.swaps()) {
        if (const std::optional<Cascade> cascade = model.play(move)) {
            ranked.push_back({valueOf(view, *cascade), move});
        }
    }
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
