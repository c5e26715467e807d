#pragma once

#include "app/TextureCache.h"

#include <SDL.h>

#include <string>

namespace orchard {

class Engine;

// A small strip along the top of the window saying that progress will not be saved, and why,
// while the store cannot save; the game around it plays on with what it could read.
class SaveNotice {
public:
    SaveNotice(SDL_Renderer* renderer, Engine& engine, std::string assetsFolder);

    // Draws nothing when there is no problem.
    void draw(const std::string& problem);

private:
    SDL_Renderer* renderer;
    TextureCache textures;
};

} // namespace orchard
