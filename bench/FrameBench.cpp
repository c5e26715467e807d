#include "app/AutoPlayer.h"
#include "app/GameSession.h"
#include "app/InputMapper.h"
#include "app/SceneRenderer.h"
#include "app/WorldView.h"
#include "platform/native/FileResources.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace orchard;

namespace {

// One frame of a busy level at phone resolution: the game's logic and the whole drawing, into an
// offscreen target. The game plays itself so pieces fall, pop and fly while it is measured.
void busyLevelFrame(benchmark::State& state) {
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
        SceneRenderer scene(renderer, session.engine(), defaultAssetsFolder());
        InputMapper input(session.engine());
        AutoPlayer player(session.engine(), input);
        fitCameraToScreen(session.engine(), 1080.f, 1920.f);
        for (int warm = 0; warm < 240; ++warm) {
            player.step();
            session.step();
            scene.draw();
        }
        for (auto _ : state) {
            player.step();
            session.step();
            scene.draw();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
}
BENCHMARK(busyLevelFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
