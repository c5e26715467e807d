#include "sim/BotGame.h"
#include "sim/GreedyBot.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace orchard;

namespace {

// Levels of every kind of goal (score, baskets, worms, time, fruit bombs), a seed or two each.
const std::vector<GameSetup> benchGames = {{1, 1},  {3, 1},  {6, 2},  {8, 4},
                                           {17, 5}, {23, 2}, {36, 1}, {44, 6}};

struct Played {
    long long moves = 0;
    long long frames = 0;
};

// One game of the greedy bot played as the play command plays it; the views it was shown are kept
// when asked for.
Played playCountingMoves(const GameSetup& setup, std::vector<BotView>* views = nullptr) {
    BotGame game(setup);
    GreedyBot bot;
    Played played;
    if (game.begin()) {
        while (game.settle()) {
            const BotView view = game.view();
            if (views) {
                views->push_back(view);
            }
            if (const std::optional<BotMove> move = bot.choose(view)) {
                game.move(*move);
                ++played.moves;
            } else {
                game.idle();
            }
        }
    }
    benchmark::DoNotOptimize(game.finish());
    played.frames = std::llround(game.game().time() / game.game().clock().step());
    return played;
}

// Whole games in the headless engine: each move is the bot's choice and the frames it takes the
// board to settle after it.
void greedyBotGames(benchmark::State& state) {
    Played total;
    for (auto _ : state) {
        for (const GameSetup& setup : benchGames) {
            const Played game = playCountingMoves(setup);
            total.moves += game.moves;
            total.frames += game.frames;
        }
    }
    state.counters["moves"] =
        benchmark::Counter(static_cast<double>(total.moves), benchmark::Counter::kIsRate);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(total.frames), benchmark::Counter::kIsRate);
}
BENCHMARK(greedyBotGames)->Unit(benchmark::kMillisecond);

// The same bot's choices on the same boards without the engine: the rules' model alone, the
// bound on how fast a bot game could ever go.
void greedyRulesOnly(benchmark::State& state) {
    std::vector<BotView> views;
    for (const GameSetup& setup : benchGames) {
        playCountingMoves(setup, &views);
    }
    long long moves = 0;
    for (auto _ : state) {
        for (const BotView& view : views) {
            benchmark::DoNotOptimize(rankedMoves(view));
            ++moves;
        }
    }
    state.counters["moves"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}
BENCHMARK(greedyRulesOnly)->Unit(benchmark::kMillisecond);

} // namespace
