/*
 * Draws a one-line warning on a see-through strip, sized anew from the renderer's output at each
 * call. It paints over what is already there, so it belongs after the scene.
 */
#include "app/SaveNotice.h"

#include "platform/Engine.h"

#include <algorithm>

namespace orchard {

namespace {

const SDL_Color strip{0x1d, 0x3b, 0x2a, 0xd0};
const SDL_Color ink{0xff, 0xf4, 0xd6, 0xff};

} // namespace

SaveNotice::SaveNotice(SDL_Renderer* renderer, Engine& engine, std::string assetsFolder)
    : renderer(renderer), textures(renderer, engine.resources(), std::move(assetsFolder)) {}

void SaveNotice::draw(const std::string& problem) {
    if (problem.empty()) {
        return;
    }
    int screenWidth = 0;
    int screenHeight = 0;
    SDL_GetRendererOutputSize(renderer, &screenWidth, &screenHeight);
    // A height of 1080 gives 16 pixels; below 768 the minimum of 12 holds.
    const int pixelHeight = std::max(12, screenHeight / 64);
    int width = 0;
    int height = 0;
    SDL_Texture* words =
        textures.text("Progress will not be saved: " + problem, pixelHeight, ink, width, height);
    if (!words) {
        return;
    }
    // Words wider than the window shrink to fit rather than run off its edges.
    const int margin = pixelHeight / 2;
    // On a screen 800 wide with a margin of 8, words 980 wide get a fit of 0.8 and take 784.
    // Shorter words are never enlarged, and a zero width cannot divide.
    const double fit = std::min(1.0, static_cast<double>(screenWidth - 2 * margin) / std::max(width, 1));
    const SDL_Rect place{(screenWidth - static_cast<int>(width * fit)) / 2, margin / 2,
                         static_cast<int>(width * fit), static_cast<int>(height * fit)};
    const SDL_Rect back{0, 0, screenWidth, place.h + margin};
    // Without blending, the strip's alpha would be ignored and it would hide the game behind it.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, strip.r, strip.g, strip.b, strip.a);
    SDL_RenderFillRect(renderer, &back);
    SDL_RenderCopy(renderer, words, nullptr, &place);
}

} // namespace orchard
