#include "platform/Engine.h"
#include "platform/native/NativeSetup.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int windowWidth = 540;
constexpr int windowHeight = 960;

struct Options {
    int frames = -1; // run until the window is closed
};

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            options.frames = std::atoi(argv[++i]);
        }
    }
    return options;
}

void toggleFullscreen(SDL_Window* window) {
    const bool fullscreen = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool handleEvents(SDL_Window* window) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            return false;
        }
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
            toggleFullscreen(window);
        }
    }
    return true;
}

} // namespace

// Feeds real time to the game's virtual clock in whole fixed steps.
class FrameStepper {
public:
    explicit FrameStepper(orchard::Engine& engine) : engine(engine), last(SDL_GetPerformanceCounter()) {}
    void advance() {
        const uint64_t now = SDL_GetPerformanceCounter();
        owed += static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        // After a stall (a dragged window, a breakpoint) the game skips ahead a little, not for seconds.
        owed = std::min(owed, 0.25);
        while (owed >= engine.clock().step()) {
            engine.step();
            owed -= engine.clock().step();
        }
    }

private:
    orchard::Engine& engine;
    uint64_t last;
    double owed = 0.0;
};

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    orchard::Engine engine;
    orchard::setUpNativeEngine(engine, std::vector<std::string>(argv, argv + argc));
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "orchard: no display to open a window on (%s)\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window =
        SDL_CreateWindow("Orchard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth, windowHeight,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "orchard: could not open a window (%s)\n", SDL_GetError());
        SDL_Quit();
        return 2;
    }
    FrameStepper stepper(engine);
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (!handleEvents(window)) {
            break;
        }
        stepper.advance();
        SDL_SetRenderDrawColor(renderer, 0x2e, 0x5a, 0x3c, 0xff);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        SDL_Delay(16);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
