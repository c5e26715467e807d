#pragma once

#include "sim/BotGame.h"

#include <chrono>
#include <cstddef>

namespace orchard {

// A progress bar on standard error while games are played, only when it is a terminal: games
// over, the time left as the pace so far says, and the win rate so far with its standard error.
class PlayProgress {
public:
    explicit PlayProgress(size_t total);
    ~PlayProgress();
    PlayProgress(const PlayProgress&) = delete;
    PlayProgress& operator=(const PlayProgress&) = delete;

    void gameOver(size_t done, const GameResult& game);

private:
    size_t total;
    size_t wins = 0;
    bool shown;
    std::chrono::steady_clock::time_point started;
};

} // namespace orchard
