#include "app/AutoPlayer.h"
#include "app/GameSession.h"
#include "app/InputMapper.h"
#include "app/SceneRenderer.h"
#include "app/WorldView.h"
#include "engine/GameEvents.h"
#include "platform/native/FileResources.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

using namespace orchard;

namespace {

// Frames the game plays before it is measured, so the board is full and moving.
constexpr int warmUpFrames = 240;
// How often the powers of the effects frame go off again: often enough that one of each is
// always in flight.
constexpr int powerEveryFrames = 30;

// Steps a self-playing level at phone resolution, drawn into an offscreen target, and calls
// `eachFrame` before every frame.
void playLevelFrames(benchmark::State& state, const std::function<void(Engine&, int)>& eachFrame) {
    TTF_Init();
    char folder[] = "/tmp/orchard-bench-XXXXXX";
    AppOptions options;
    options.level = 2;
    options.seed = 11;
    options.args = {"orchard", "--data-dir", mkdtemp(folder)};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        GameSession session(options, false);
        SceneRenderer scene(renderer, session.engine(), defaultAssetsFolder(), surface);
        InputMapper input(session.engine());
        AutoPlayer player(session.engine(), input);
        fitCameraToScreen(session.engine(), 1080.f, 1920.f);
        int frame = 0;
        const auto step = [&] {
            eachFrame(session.engine(), frame++);
            player.step();
            session.step();
            scene.draw();
        };
        for (int warm = 0; warm < warmUpFrames; ++warm) {
            step();
        }
        for (auto _ : state) {
            step();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
}

// One frame of a busy level: the game's logic and the whole drawing. The game plays itself so
// pieces fall, pop and fly while it is measured.
void busyLevelFrame(benchmark::State& state) {
    playLevelFrames(state, [](Engine&, int) {});
}
BENCHMARK(busyLevelFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same frame with the biggest effects running over the board: a line beam along a row and
// one along a column, a bomb's blast and a five's colour sweep with its flights. They are set
// off through the events the rules raise, so only the presentation sees them.
void setOffPowers(Engine& engine) {
    GameEvents& events = GameEvents::of(engine);
    events.emit({.type = GameEventType::lineFired, .x = 3, .y = 4, .kind = "row"});
    events.emit({.type = GameEventType::lineFired, .x = 1, .y = 2, .kind = "column"});
    events.emit({.type = GameEventType::blast, .x = 5, .y = 6});
    events.emit({.type = GameEventType::fiveFired, .x = 2, .y = 6});
    for (int target = 0; target < 6; ++target) {
        events.emit({.type = GameEventType::fiveFlight, .x = 2, .y = 6, .toX = target, .toY = target % 3});
    }
}

void effectsFrame(benchmark::State& state) {
    playLevelFrames(state, [](Engine& engine, int frame) {
        if (frame % powerEveryFrames == 0) {
            setOffPowers(engine);
        }
    });
}
BENCHMARK(effectsFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
