/*
 * Plays a seeded level, sets off the powers, then draws the same moment twice, by SDL and by the
 * compositor, and compares the two pictures pixel by pixel. Both drawings go through one surface
 * and one renderer, so the first picture is copied out before the second is drawn over it. The
 * session is stepped between comparisons but not between the two drawings, which keeps the scene
 * the same for both.
 */
#include "ChannelsApart.h"
#include "app/AutoPlayer.h"
#include "app/GameSession.h"
#include "app/InputMapper.h"
#include "app/SceneRenderer.h"
#include "app/WorldView.h"
#include "engine/GameEvents.h"
#include "platform/native/FileResources.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace orchard;

namespace {

constexpr int width = 540;
constexpr int height = 960;

// A self-playing level with every kind of effect in flight, drawn at chosen frames by a renderer
// made just then: its first frame makes all it draws, so both ways draw the same pictures.
class OwnCompositingTest : public testing::Test {
protected:
    OwnCompositingTest() {
        TTF_Init();
        options.level = 2;
        options.seed = 11;
        options.args = {"orchard", "--data-dir", mkdtemp(folder)};
        session = std::make_unique<GameSession>(options, false);
        fitCameraToScreen(session->engine(), static_cast<float>(width), static_cast<float>(height));
    }
    // The session goes first, then the renderer before the surface it draws into, and SDL_ttf is
    // shut down last.
    ~OwnCompositingTest() override {
        session.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
    }

    // Emits the powers' events directly, so the effects appear whatever the board holds. The six
    // flights leave (2, 6) for (0, 0), (1, 1), (2, 2), (3, 0), (4, 1) and (5, 2).
    void setOffPowers() {
        GameEvents& events = GameEvents::of(session->engine());
        events.emit({.type = GameEventType::lineFired, .x = 3, .y = 4, .kind = "row"});
        events.emit({.type = GameEventType::lineFired, .x = 1, .y = 2, .kind = "column"});
        events.emit({.type = GameEventType::blast, .x = 5, .y = 6});
        events.emit({.type = GameEventType::fiveFired, .x = 2, .y = 6});
        for (int target = 0; target < 6; ++target) {
            events.emit(
                {.type = GameEventType::fiveFlight, .x = 2, .y = 6, .toX = target, .toY = target % 3});
        }
    }

    void play(int frames) {
        InputMapper input(session->engine());
        AutoPlayer player(session->engine(), input);
        for (int frame = 0; frame < frames; ++frame) {
            // The player acts before the session steps, so its input is there for that same frame.
            player.step();
            session->step();
        }
    }

    // Returns a copy of the picture, and tells through `composited` which way it was really drawn.
    std::vector<Uint32> drawn(bool composite, bool& composited) {
        SceneRenderer scene(renderer, session->engine(), defaultAssetsFolder(), surface);
        scene.composite = composite;
        scene.draw();
        // SDL queues its drawing; presenting carries it out, so the surface can be read
        // afterwards.
        SDL_RenderPresent(renderer);
        composited = scene.composited();
        const auto* pixels = static_cast<const Uint32*>(surface->pixels);
        // Rows of 32-bit pixels have no padding here, so the picture is one run of width * height
        // values.
        return {pixels, pixels + width * height};
    }

    // Must be a writable array: mkdtemp puts the name it chose in place of the X's.
    char folder[32] = "/tmp/orchard-test-XXXXXX";
    AppOptions options;
    std::unique_ptr<GameSession> session;
    // Declared before the renderer because members are initialised in that order and the renderer
    // needs the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
};

// Fruit, words, beams, flights and the board's clip drawn by the compositor look as SDL draws
// them, a frame at a time while the powers go off and fade.
TEST_F(OwnCompositingTest, DrawsABusyLevelAsSdlDoes) {
    play(120);
    setOffPowers();
    // The stretches add up: the pictures are taken 2, 12 and 37 frames after the powers went off.
    for (int frames : {2, 10, 25}) {
        play(frames);
        // Both flags start as the opposite of what is asserted below, so a flag left unset would
        // fail the test.
        bool bySdl = true;
        const std::vector<Uint32> sdl = drawn(false, bySdl);
        bool byCompositor = false;
        const std::vector<Uint32> own = drawn(true, byCompositor);
        ASSERT_FALSE(bySdl);
        ASSERT_TRUE(byCompositor);
        int farthest = 0;
        size_t at = 0;
        for (size_t i = 0; i < sdl.size(); ++i) {
            // Keeps the first of the worst pixels. Index 1085 is reported as (5, 2), since 1085 =
            // 2 * 540 + 5.
            if (const int apart = farthestChannel(sdl[i], own[i]); apart > farthest) {
                farthest = apart;
                at = i;
            }
        }
        EXPECT_LE(farthest, sameLook)
            << "at (" << at % width << ", " << at / width << ") after " << frames << " frames of the powers";
    }
}

} // namespace
