#include "app/SceneRenderer.h"
#include "platform/Engine.h"
#include "platform/Visuals.h"
#include "platform/native/FileResources.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace orchard;

namespace {

constexpr int width = 400;
constexpr int height = 400;

// A banner's words in the world, drawn by a renderer of its own into memory.
struct DrawnLabel {
    Engine engine;
    TextMesh* label = nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<SceneRenderer> scene;

    DrawnLabel() {
        TTF_Init();
        engine.setScreen({static_cast<float>(width), static_cast<float>(height)});
        GameObject& banner = engine.activeScene().createObject("banner");
        label = &banner.addComponent<TextMesh>();
        label->text = "Combo\n3";
        label->color = {1.f, 0.85f, 0.2f, 1.f};
        scene = std::make_unique<SceneRenderer>(renderer, engine, defaultAssetsFolder());
    }
    ~DrawnLabel() {
        scene.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
    }
    std::vector<Uint32> drawnAt(float scale) {
        label->transform().localScale = {scale, scale, 1.f};
        scene->draw();
        SDL_RenderPresent(renderer);
        const auto* pixels = static_cast<const Uint32*>(surface->pixels);
        return {pixels, pixels + width * height};
    }
};

// However a banner grew, once it holds still it is drawn as sharp as one that was never anything
// but that size; and it shows while it grows.
TEST(GrowingLabelTest, HoldingStillLooksAsIfItNeverGrew) {
    DrawnLabel grown;
    for (float scale : {0.3f, 0.45f, 0.6f, 0.8f}) {
        const std::vector<Uint32> growing = grown.drawnAt(scale);
        DrawnLabel blank;
        EXPECT_NE(growing, blank.drawnAt(0.f)) << "nothing drawn at " << scale;
    }
    grown.drawnAt(1.f);
    const std::vector<Uint32> held = grown.drawnAt(1.f);
    DrawnLabel shownOnce;
    EXPECT_EQ(held, shownOnce.drawnAt(1.f));
}

} // namespace
