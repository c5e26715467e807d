/*
 * Paints placeholder adverts from filled rectangles and words, and keeps pointer input from the
 * game while the full-screen one is up. Both draw and handle ask the advert service what is
 * showing at the moment they run, and no copy of that state is held here. Sizes are worked out
 * afresh from the renderer's output in each draw, so a resized window needs no extra step.
 */
#include "app/AdPlaceholders.h"

#include "platform/Engine.h"

#include <algorithm>

namespace orchard {

namespace {

constexpr SDL_Color ink{0x20, 0x20, 0x20, 0xff};
constexpr SDL_Color paper{0xf4, 0xf1, 0xe6, 0xff};
constexpr SDL_Color marker{0xf2, 0xb1, 0x1f, 0xff};
// Alpha 0xc8 is 200 of 255, so about a fifth of the game still shows through around the card.
constexpr SDL_Color dim{0x00, 0x00, 0x00, 0xc8};

bool isPointer(Uint32 type) {
    return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION ||
           type == SDL_FINGERDOWN || type == SDL_FINGERUP || type == SDL_FINGERMOTION;
}

} // namespace

AdPlaceholders::AdPlaceholders(SDL_Renderer* renderer, Engine& engine, LocalAdService& adverts,
                               std::string assetsFolder)
    : renderer(renderer), adverts(adverts), textures(renderer, engine.resources(), std::move(assetsFolder)) {}

bool AdPlaceholders::handle(const SDL_Event& event) {
    if (!adverts.interstitialOnScreen() || !isPointer(event.type)) {
        return false;
    }
    // A release anywhere on the screen closes it, not only one on the card. Presses and moves are
    // swallowed without closing, so the card goes at the end of a tap and not at its start.
    if (event.type == SDL_MOUSEBUTTONUP || event.type == SDL_FINGERUP) {
        adverts.closeInterstitial();
    }
    return true;
}

void AdPlaceholders::draw() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    // Without blending, the dim layer's alpha would be ignored and the game behind the card would
    // turn black.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (adverts.bannerOnScreen()) {
        drawBanner(width, height);
    }
    // Drawn after the banner so that the dim layer covers the banner too.
    if (adverts.interstitialOnScreen()) {
        drawInterstitial(width, height);
    }
}

// The standard banner is 50 points high, here a little more on tall windows.
void AdPlaceholders::drawBanner(int width, int height) {
    // A window 960 high gives 960 / 14 = 68 pixels; up to 713 high the strip stays at 50.
    const int strip = std::max(50, height / 14);
    const SDL_Rect area{0, height - strip, width, strip};
    fill(area, paper);
    fill({0, area.y, width, 3}, marker);
    fill({8, area.y + strip / 4, strip, strip / 2}, marker);
    drawWords("AD", strip / 3, ink, 8 + strip / 2, area.y + strip / 2);
    // Half a strip right of the centre, to balance the badge at the left end.
    drawWords("Advert placeholder", strip * 2 / 5, ink, width / 2 + strip / 2, area.y + strip / 2);
}

void AdPlaceholders::drawInterstitial(int width, int height) {
    fill({0, 0, width, height}, dim);
    const int cardWidth = width * 4 / 5;
    const int cardHeight = height / 3;
    const SDL_Rect card{(width - cardWidth) / 2, (height - cardHeight) / 2, cardWidth, cardHeight};
    fill(card, paper);
    fill({card.x, card.y, card.w, std::max(6, cardHeight / 14)}, marker);
    const int words = std::max(14, cardWidth / 18);
    drawWords("Advert placeholder", words * 3 / 2, ink, width / 2, card.y + cardHeight * 2 / 5);
    drawWords("tap to close", words, ink, width / 2, card.y + cardHeight * 3 / 5);
    drawWords("Nothing is loaded from the network", words * 2 / 3, ink, width / 2,
              card.y + cardHeight * 4 / 5);
}

void AdPlaceholders::drawWords(const std::string& words, int pixelHeight, SDL_Color colour, int centreX,
                               int centreY) {
    int width = 0;
    int height = 0;
    // The text call fills in width and height, so centring has to come after it. A null texture
    // just leaves the words out.
    if (SDL_Texture* text = textures.text(words, pixelHeight, colour, width, height)) {
        const SDL_Rect place{centreX - width / 2, centreY - height / 2, width, height};
        SDL_RenderCopy(renderer, text, nullptr, &place);
    }
}

void AdPlaceholders::fill(SDL_Rect area, SDL_Color colour) {
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(renderer, &area);
}

} // namespace orchard
