#include "sim/RandomBot.h"

#include "sim/BoardModel.h"

namespace orchard {

namespace {

// Keeps the bot's draws apart from the game's and the random drags' sources of the same seed.
constexpr uint64_t botStream = 0x2545f4914f6cdd1dull;

} // namespace

RandomBot::RandomBot(uint64_t seed) : random(seed ^ botStream) {}

std::optional<BotMove> RandomBot::choose(const BotView& view) {
    const std::vector<BotMove> swaps = BoardModel(view.board, view.panels).swaps();
    if (swaps.empty()) {
        return std::nullopt;
    }
    return swaps[static_cast<size_t>(random.range(0, static_cast<int>(swaps.size())))];
}

} // namespace orchard
