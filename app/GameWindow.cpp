#include "app/GameWindow.h"

#include "app/AdPlaceholders.h"
#include "app/AutoPlayer.h"
#include "app/GameSession.h"
#include "app/HeapHabits.h"
#include "app/InputMapper.h"
#include "app/ResizeSettle.h"
#include "app/SaveNotice.h"
#include "app/SceneRenderer.h"
#include "app/WindowMemory.h"
#include "app/WindowPlacement.h"
#include "app/WorldView.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "layout/AnchorMultiResolution.h"
#include "platform/native/FileResources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace orchard {

namespace {

// Feeds real time to the game's virtual clock in whole fixed steps.
class FrameStepper {
public:
    explicit FrameStepper(GameSession& session) : session(session), last(SDL_GetPerformanceCounter()) {}
    void advance() {
        const uint64_t now = SDL_GetPerformanceCounter();
        owed += session.speed() * static_cast<double>(now - last) /
                static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        // After a stall (a dragged window, a breakpoint) the game skips ahead a little, not for seconds.
        owed = std::min(owed, 0.25);
        const double step = session.engine().clock().step();
        while (owed >= step) {
            session.step();
            owed -= step;
        }
    }

private:
    GameSession& session;
    uint64_t last;
    double owed = 0.0;
};

struct SdlLibraries {
    bool ok = false;
    explicit SdlLibraries(Uint32 subsystems) {
        ok = SDL_Init(subsystems) == 0 && TTF_Init() == 0;
        IMG_Init(IMG_INIT_PNG);
    }
    ~SdlLibraries() {
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
};

// SDL falls back to an invisible display when no desktop is reachable; a player would see nothing,
// so only a display that was asked for by name (SDL_VIDEODRIVER) may be one of those.
bool hasRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    return !invisible || (requested && *requested);
}

void toggleFullscreen(SDL_Window* window) {
    const bool fullscreen = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void toggleGrid(SceneRenderer& scene, Engine& game) {
    scene.showGrid = !scene.showGrid;
    if (GameManager* gm = BrixUtils::gm(game)) {
        gm->showCorners = gm->showGrid = gm->showPaddedTile = scene.showGrid;
    }
}

// How long a window keeps one size before a drag is taken as over.
constexpr Uint64 resizeStillFor = 300;
// Pictures let go while playing (words that changed, pieces that stopped pulsing) leave holes
// among small blocks; the heap is trimmed now and then as well as after each resize.
constexpr Uint64 trimEvery = 20000;

// Keeps the drawing size, the camera and the pointer scale in line with the window.
void fitToWindow(SDL_Window* window, SDL_Renderer* renderer, GameSession& session, InputMapper& input) {
    int pixelsWide = 0;
    int pixelsHigh = 0;
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetRendererOutputSize(renderer, &pixelsWide, &pixelsHigh);
    SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
    fitCameraToScreen(session.engine(), static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    // A resized window moves the screen's edges, so anchored objects are placed again.
    for (AnchorMultiResolution* anchored :
         session.engine().activeScene().findComponents<AnchorMultiResolution>()) {
        anchored->setAnchor();
    }
    input.setPixelScale(static_cast<float>(pixelsWide) / std::max(pointsWide, 1),
                        static_cast<float>(pixelsHigh) / std::max(pointsHigh, 1));
}

bool handleKey(SDL_Keycode key, SDL_Window* window, SceneRenderer& scene, GameSession& session) {
    switch (key) {
    case SDLK_ESCAPE:
        // Escape is the back key: the scenes that have somewhere to go back to read it.
        if (session.engine().activeScene().name() == "GameMenu") {
            return false;
        }
        session.engine().input().setKeyHeld(keys::escape, true);
        break;
    case SDLK_F11:
        toggleFullscreen(window);
        break;
    case SDLK_g:
        toggleGrid(scene, session.engine());
        break;
    case SDLK_m:
        session.toggleMusic();
        break;
    case SDLK_s:
        session.toggleSound();
        break;
    case SDLK_RETURN:
        session.takeOffer();
        break;
    default:
        break;
    }
    return true;
}

std::vector<ScreenRect> usableDisplays() {
    std::vector<ScreenRect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect area;
        if (SDL_GetDisplayUsableBounds(i, &area) == 0) {
            displays.push_back({area.x, area.y, area.w, area.h});
        }
    }
    return displays;
}

SDL_Window* openWindow(const AppOptions& options, const PrefsStore& prefs, const Log& log) {
    const std::vector<ScreenRect> displays = usableDisplays();
    ScreenRect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
    if (!options.sizeChosen && !displays.empty()) {
        place = openingWindow(lastWindow(prefs, log), displays);
    }
    return SDL_CreateWindow("Orchard", place.x, place.y, place.width, place.height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

// Keeps the window's place and size for the next launch. A drag sends a stream of moves and
// resizes, so the place is written once the window has been still for a moment, and on closing.
class WindowKeeper {
public:
    WindowKeeper(SDL_Window* window, PrefsStore& prefs) : window(window), prefs(prefs) {}
    ~WindowKeeper() { keep(); }
    void changed() { dueAt = SDL_GetTicks64() + stillFor; }
    void update() {
        if (dueAt != 0 && SDL_GetTicks64() >= dueAt) {
            keep();
        }
    }

private:
    static constexpr Uint64 stillFor = 500;
    // Only an ordinary window: a fullscreen or minimised one would open the next launch that way.
    void keep() {
        dueAt = 0;
        if (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) {
            return;
        }
        ScreenRect place;
        SDL_GetWindowPosition(window, &place.x, &place.y);
        SDL_GetWindowSize(window, &place.width, &place.height);
        rememberWindow(prefs, place);
    }
    SDL_Window* window;
    PrefsStore& prefs;
    Uint64 dueAt = 0;
};

// A replay is shown at the size it was played at, so the buttons stand where its presses land.
AppOptions windowOptions(const AppOptions& options, const GameSession& session) {
    AppOptions shown = options;
    if (const Replay* replay = session.replaying()) {
        shown.width = static_cast<int>(replay->screenWidth);
        shown.height = static_cast<int>(replay->screenHeight);
        shown.sizeChosen = true;
    }
    return shown;
}

void handleWindowEvent(const SDL_WindowEvent& event, SDL_Window* window, SDL_Renderer* renderer,
                       GameSession& session, InputMapper& input, WindowKeeper& keeper, ResizeSettle& settle) {
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        fitToWindow(window, renderer, session, input);
        settle.resized(SDL_GetTicks64());
    }
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.event == SDL_WINDOWEVENT_MOVED) {
        keeper.changed();
    }
}

} // namespace

int playInWindow(const AppOptions& options) {
    giveLargeBlocksTheirOwnPages();
    SdlLibraries sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!sdl.ok || !hasRealDisplay()) {
        std::fprintf(stderr,
                     "orchard: no display to open a window on (%s); set DISPLAY or WAYLAND_DISPLAY, or use "
                     "--screenshot FILE to render without one\n",
                     sdl.ok ? "no desktop session found" : SDL_GetError());
        return 2;
    }
    GameSession session(options);
    SDL_Window* window =
        openWindow(windowOptions(options, session), session.engine().prefs(), session.engine().log());
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "orchard: could not open a window (%s)\n", SDL_GetError());
        return 2;
    }
    {
        InputMapper input(session.engine());
        SceneRenderer scene(renderer, session.engine(), defaultAssetsFolder());
        AdPlaceholders adverts(renderer, session.engine(), session.adverts(), defaultAssetsFolder());
        SaveNotice saveNotice(renderer, session.engine(), defaultAssetsFolder());
        AutoPlayer autoPlayer(session.engine(), input);
        FrameStepper stepper(session);
        WindowKeeper keeper(window, session.engine().prefs());
        CameraWatch cameras;
        ResizeSettle settle(resizeStillFor);
        Uint64 trimDue = trimEvery;
        cameras.cameraIsNew(session.engine());
        fitToWindow(window, renderer, session, input);
        for (bool running = true; running;) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) {
                    running = false;
                } else if (event.type == SDL_KEYDOWN) {
                    // A held Escape repeats; only a fresh press may quit from the main menu.
                    if (event.key.repeat && event.key.keysym.sym == SDLK_ESCAPE) {
                        continue;
                    }
                    running = handleKey(event.key.keysym.sym, window, scene, session) && running;
                } else if (event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_ESCAPE) {
                    session.engine().input().setKeyHeld(keys::escape, false);
                } else if (event.type == SDL_WINDOWEVENT) {
                    handleWindowEvent(event.window, window, renderer, session, input, keeper, settle);
                } else if (!session.isReplaying() && !adverts.handle(event)) {
                    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN) {
                        session.notePress();
                    }
                    input.handle(event);
                }
            }
            if (options.autoplay) {
                autoPlayer.step();
            }
            stepper.advance();
            if (cameras.cameraIsNew(session.engine())) {
                fitToWindow(window, renderer, session, input);
            }
            keeper.update();
            if (settle.settled(SDL_GetTicks64()) || SDL_GetTicks64() >= trimDue) {
                trimHeap();
                trimDue = SDL_GetTicks64() + trimEvery;
            }
            scene.draw();
            adverts.draw();
            saveNotice.draw(session.saveProblem());
            SDL_RenderPresent(renderer);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return 0;
}

namespace {

// The taps of a screenshot, one every half second from the first second on, each where the
// window shows its object.
void tapDue(Engine& engine, InputMapper& input, const std::vector<std::string>& taps, int frame) {
    constexpr int firstFrame = 60;
    constexpr int framesApart = 30;
    const int index = (frame - firstFrame) / framesApart;
    if (frame < firstFrame || (frame - firstFrame) % framesApart != 0 ||
        index >= static_cast<int>(taps.size())) {
        return;
    }
    const std::string& name = taps[static_cast<size_t>(index)];
    GameObject* object = engine.find(name);
    if (!object) {
        std::fprintf(stderr, "orchard: nothing named %s to tap\n", name.c_str());
        return;
    }
    const Vec3 at = WorldView::of(engine).toScreen(object->transform.position());
    input.pressAt(at.x, at.y);
    input.releaseAt(at.x, at.y);
}

} // namespace

int renderScreenshot(const AppOptions& options) {
    SdlLibraries sdl(SDL_INIT_EVENTS);
    SDL_Surface* target = sdl.ok ? SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                                                  SDL_PIXELFORMAT_ARGB8888)
                                 : nullptr;
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "orchard: cannot render offscreen (%s)\n", SDL_GetError());
        return 2;
    }
    int status = 0;
    {
        GameSession session(options, false);
        InputMapper input(session.engine());
        SceneRenderer scene(renderer, session.engine(), defaultAssetsFolder(), target);
        AdPlaceholders adverts(renderer, session.engine(), session.adverts(), defaultAssetsFolder());
        SaveNotice saveNotice(renderer, session.engine(), defaultAssetsFolder());
        AutoPlayer autoPlayer(session.engine(), input);
        CameraWatch cameras;
        const int frames = options.frames > 0 ? options.frames : 120;
        for (int frame = 0; frame < frames; ++frame) {
            if (cameras.cameraIsNew(session.engine())) {
                fitCameraToScreen(session.engine(), static_cast<float>(options.width),
                                  static_cast<float>(options.height));
            }
            tapDue(session.engine(), input, options.taps, frame);
            if (options.autoplay) {
                autoPlayer.step();
            }
            session.step();
        }
        scene.draw();
        adverts.draw();
        saveNotice.draw(session.saveProblem());
        SDL_RenderPresent(renderer);
        if (IMG_SavePNG(target, options.screenshot.c_str()) != 0) {
            std::fprintf(stderr, "orchard: cannot write %s (%s)\n", options.screenshot.c_str(),
                         IMG_GetError());
            status = 1;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return status;
}

} // namespace orchard
