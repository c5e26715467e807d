#pragma once

#include "sim/BotGame.h"

#include <vector>

namespace orchard {

// A player who tries before committing: each of the greedy bot's best few swaps is played forward
// in a game of its own (a new game of the same level and seed, its moves so far made again on
// their frames, then the swap), and the swap whose settled board stands best is made.
class LookaheadBot final : public Bot {
public:
    explicit LookaheadBot(const GameSetup& setup);
    std::optional<BotMove> choose(const BotView& view) override;

private:
    double rehearse(const BotMove& candidate, int frame) const;

    GameSetup setup;
    std::vector<PlayedMove> played;
    std::vector<std::string> lastBoard;
    std::vector<BotMove> tried;
};

} // namespace orchard
