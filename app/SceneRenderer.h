#pragma once

#include "app/TextureCache.h"
#include "app/WorldView.h"

#include <SDL.h>

#include <vector>

namespace orchard {

class Engine;
class Renderer;

// Draws what the camera sees: every visible renderer of the scene graph, far to near.
// Drawing only reads the game; it never changes it.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, Engine& engine, std::string assetsFolder);

    void draw();
    bool showGrid = false;

private:
    struct Item {
        const Renderer* renderer;
        float z;
        int order;
        uint64_t id;
    };
    void drawBackground();
    void drawSprite(const Item& item, const WorldView& view);
    void drawText(const Item& item, const WorldView& view);
    void drawGrid(const WorldView& view);
    std::vector<Item> visibleItems() const;

    SDL_Renderer* renderer;
    Engine& engine;
    TextureCache textures;
};

} // namespace orchard
