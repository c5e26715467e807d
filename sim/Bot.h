#pragma once

#include "sim/BotView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orchard {

// One level played from one seed: what a bot needs to rehearse the game it is in.
struct GameSetup {
    int level = 1;
    uint64_t seed = 1;
};

// A player that only looks at the board: shown the settled board, it answers a move, or nothing
// when it sees none worth making.
class Bot {
public:
    virtual ~Bot() = default;
    virtual std::optional<BotMove> choose(const BotView& view) = 0;
};

// The bots by name, for the play command.
const std::vector<std::string>& botNames();
// A new bot for one game, or null for a name that is no bot.
std::unique_ptr<Bot> makeBot(const std::string& name, const GameSetup& setup);

} // namespace orchard
