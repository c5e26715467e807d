#pragma once

#include "sim/Bot.h"

#include <vector>

namespace orchard {

struct RankedMove {
    double value = 0.0;
    BotMove move;
};

// Every swap the board would take, best first by what its cascade does on a copy of the board:
// pieces cleared, specials made and fired, fruit the missions still ask for, worms brought down.
// Equal ones keep the order of BoardModel::swaps, low on the board first.
std::vector<RankedMove> rankedMoves(const BotView& view);

// A player who makes the swap whose cascade does most at once.
class GreedyBot final : public Bot {
public:
    std::optional<BotMove> choose(const BotView& view) override;

private:
    // A swap the board took back leaves it as it was: the next choice skips what was tried on it.
    std::vector<std::string> lastBoard;
    std::vector<BotMove> tried;
};

} // namespace orchard
