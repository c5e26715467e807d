#pragma once

#include "platform/Random.h"
#include "sim/Bot.h"

namespace orchard {

// A player who swaps any two neighbouring pieces that could move, without looking for a line.
// Its chance is its own, seeded from the game's seed, so it never draws on the game's.
class RandomBot final : public Bot {
public:
    explicit RandomBot(uint64_t seed);
    std::optional<BotMove> choose(const BotView& view) override;

private:
    Random random;
};

} // namespace orchard
