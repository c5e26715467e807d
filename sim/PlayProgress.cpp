/*
 * Redraws one status line on standard error as games finish, from a running count of wins and the
 * time since construction; destruction erases it.
 */
#include "sim/PlayProgress.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace orchard {

namespace {

constexpr int barWidth = 30;

} // namespace

PlayProgress::PlayProgress(size_t games)
    : total(games), shown(isatty(STDERR_FILENO) == 1), started(std::chrono::steady_clock::now()) {}

PlayProgress::~PlayProgress() {
    if (shown) {
        // Returns to the line's start and erases it, so later output does not mix with the bar.
        std::fputs("\r\033[K", stderr);
    }
}

void PlayProgress::gameOver(size_t done, const GameResult& game) {
    wins += game.won ? 1 : 0;
    if (!shown || total == 0) {
        return;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // With 20 of 100 games done in 10 s, 0.5 s a game times 80 leaves 40 s. Here done must be at
    // least 1.
    const double left = seconds / static_cast<double>(done) * static_cast<double>(total - done);
    const double rate = static_cast<double>(wins) / static_cast<double>(done);
    const double error = std::sqrt(rate * (1 - rate) / static_cast<double>(done));
    // Multiplying first matters in whole numbers: 30 * 20 / 100 fills 6.
    const int filled = static_cast<int>(barWidth * done / total);
    std::fprintf(stderr, "\r[%s%s] %zu/%zu games, about %.0f s left, won %.1f %% +- %.1f %%",
                 std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(barWidth - filled), ' ').c_str(), done, total, left,
                 100 * rate, 100 * error);
    std::fflush(stderr);
}

} // namespace orchard
