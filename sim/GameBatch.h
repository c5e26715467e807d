#pragma once

#include "sim/BotGame.h"

#include <functional>
#include <string>
#include <vector>

namespace orchard {

// Called each time a game is over, with how many are over and that game's result.
using BatchProgress = std::function<void(size_t done, const GameResult& game)>;

struct BatchResults {
    // In the order of the games asked for, however many processes played them.
    std::vector<GameResult> games;
    // What went wrong with a process that played some of them, empty when nothing did.
    std::string error;
};

// Plays every game with the bot named `bot`, spread over `jobs` processes of their own: each game
// has its own engine and seed, so the results are the same for any number of jobs.
BatchResults playGames(const std::vector<GameSetup>& games, const std::string& bot, int jobs,
                       const BatchProgress& progress);

} // namespace orchard
