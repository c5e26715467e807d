#pragma once

#include "app/LocalAdService.h"
#include "app/TextureCache.h"

#include <SDL.h>

#include <string>

namespace orchard {

class Engine;

// Draws the local adverts' placeholders over the game: a marked strip along the bottom for the
// banner, and a full-screen card for an interstitial that a tap closes.
class AdPlaceholders {
public:
    AdPlaceholders(SDL_Renderer* renderer, Engine& engine, LocalAdService& adverts, std::string assetsFolder);

    void draw();
    // True when the event was the player's pointer on the interstitial: it is kept from the game,
    // and the tap's release closes the card.
    bool handle(const SDL_Event& event);

private:
    void drawBanner(int width, int height);
    void drawInterstitial(int width, int height);
    void drawWords(const std::string& words, int pixelHeight, SDL_Color colour, int centreX, int centreY);
    void fill(SDL_Rect area, SDL_Color colour);

    SDL_Renderer* renderer;
    LocalAdService& adverts;
    TextureCache textures;
};

} // namespace orchard
