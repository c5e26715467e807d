#include "app/AutoPlayer.h"
#include "app/GameSession.h"
#include "app/InputMapper.h"
#include "app/SceneRenderer.h"
#include "app/WorldView.h"
#include "platform/native/FileResources.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>

using namespace orchard;

namespace {

constexpr int framesPerSecond = 60;
constexpr int minute = 60 * framesPerSecond;
// Half way through, the window is dragged from phone size to two thirds of it over one second,
// a step each frame, then played on at the new size.
constexpr int dragStart = minute / 2;
constexpr int dragFrames = framesPerSecond;
constexpr int tallWidth = 1080;
constexpr int tallHeight = 1920;

SDL_Point sizeAt(int frame) {
    const float t = std::clamp(static_cast<float>(frame - dragStart) / dragFrames, 0.f, 1.f);
    const auto shrink = [t](int from) {
        return static_cast<int>(static_cast<float>(from) * (1.f - t / 3.f));
    };
    return {shrink(tallWidth), shrink(tallHeight)};
}

struct FrameTimes {
    double worst = 0.0;
    double worstAfterFirstSecond = 0.0;
    double worstDuringDrag = 0.0;
    // The game's own step alone, without drawing: a long one is the game stalling the window
    // (writing, loading), not drawing.
    double worstStepAfterFirstSecond = 0.0;
    // The same less the time the step stood ready while other programs had the core: what the
    // step itself spent computing or waiting for the disk, which a busy machine does not inflate.
    double worstStepOwnAfterFirstSecond = 0.0;
};

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// How long this thread has stood ready to run while the core ran something else, in ms; 0 where
// the system does not say.
double msWaitedForTheCore() {
    std::ifstream stats("/proc/thread-self/schedstat");
    double onCore = 0.0;
    double waited = 0.0;
    stats >> onCore >> waited;
    return stats ? waited / 1e6 : 0.0;
}

// A minute of a self-playing level in an offscreen window, drawn and presented as the window does,
// with the window dragged to a new size on the way; each frame timed from its start to its present.
FrameTimes playMinute(SDL_Window* window, SDL_Renderer* renderer) {
    char folder[] = "/tmp/orchard-bench-XXXXXX";
    AppOptions options;
    options.level = 2;
    options.seed = 11;
    options.args = {"orchard", "--data-dir", mkdtemp(folder)};
    GameSession session(options, false);
    SceneRenderer scene(renderer, session.engine(), defaultAssetsFolder());
    InputMapper input(session.engine());
    AutoPlayer player(session.engine(), input);
    FrameTimes times;
    SDL_Point size{0, 0};
    for (int frame = 0; frame < minute; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        if (const SDL_Point wanted = sizeAt(frame); wanted.x != size.x || wanted.y != size.y) {
            size = wanted;
            SDL_SetWindowSize(window, size.x, size.y);
            SDL_PumpEvents();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            fitCameraToScreen(session.engine(), static_cast<float>(size.x), static_cast<float>(size.y));
        }
        player.step();
        const double waitedBefore = msWaitedForTheCore();
        const auto stepStart = std::chrono::steady_clock::now();
        session.step();
        const double stepMs = millisecondsSince(stepStart);
        const double stepOwnMs = stepMs - (msWaitedForTheCore() - waitedBefore);
        scene.draw();
        SDL_RenderPresent(renderer);
        const double ms = millisecondsSince(start);
        times.worst = std::max(times.worst, ms);
        if (frame >= framesPerSecond) {
            times.worstAfterFirstSecond = std::max(times.worstAfterFirstSecond, ms);
            times.worstStepAfterFirstSecond = std::max(times.worstStepAfterFirstSecond, stepMs);
            times.worstStepOwnAfterFirstSecond = std::max(times.worstStepOwnAfterFirstSecond, stepOwnMs);
        }
        if (frame >= dragStart && frame < dragStart + dragFrames) {
            times.worstDuringDrag = std::max(times.worstDuringDrag, ms);
        }
    }
    return times;
}

// The worst frames of a scripted minute, which an average hides: a frame over 16 ms is a
// visible stutter, and so is a game step over 16 ms even before anything is drawn. Run with
// SDL_VIDEODRIVER=offscreen where there is no display.
void scriptedMinuteWithResize(benchmark::State& state) {
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    TTF_Init();
    SDL_Window* window = SDL_CreateWindow("Orchard bench", 0, 0, tallWidth, tallHeight,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    FrameTimes times;
    for (auto _ : state) {
        times = playMinute(window, renderer);
    }
    state.counters["worstFrameMs"] = times.worst;
    state.counters["worstAfterFirstSecondMs"] = times.worstAfterFirstSecond;
    state.counters["worstDuringResizeMs"] = times.worstDuringDrag;
    state.counters["worstStepAfterFirstSecondMs"] = times.worstStepAfterFirstSecond;
    state.counters["worstStepOwnAfterFirstSecondMs"] = times.worstStepOwnAfterFirstSecond;
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
}
BENCHMARK(scriptedMinuteWithResize)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
