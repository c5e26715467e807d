#pragma once

#include "app/TextureCache.h"
#include "app/WorldView.h"

#include <SDL.h>

#include <vector>

namespace orchard {

class Engine;
class Renderer;
class SpriteRenderer;
class TextMesh;

// Draws what the camera sees: every visible renderer of the scene graph, far to near.
// Drawing only reads the game; it never changes it.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, Engine& engine, std::string assetsFolder);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void draw();
    bool showGrid = false;

private:
    struct Item {
        const Renderer* renderer;
        float z;
        int order;
        uint64_t id;
        // Drawn inside the board only: a piece still on it.
        bool onBoard;
    };
    // What the backdrop was painted from: each backdrop sprite's picture and place on screen.
    struct Painted {
        const void* renderer;
        std::string sprite;
        SDL_Rect place;
        friend bool operator==(const Painted& a, const Painted& b) {
            return a.renderer == b.renderer && a.sprite == b.sprite && a.place.x == b.place.x &&
                   a.place.y == b.place.y && a.place.w == b.place.w && a.place.h == b.place.h;
        }
    };
    void drawBackdrop(const std::vector<Item>& items, const WorldView& view);
    void paintBackdrop(std::vector<Painted> plan, int width, int height);
    void paintWash(int width, int height, int margin);
    void drawSprite(const Item& item, const WorldView& view);
    void drawOversized(const SpriteRenderer& sprite, Vec3 centre, float w, float h);
    void drawText(const Item& item, const WorldView& view);
    void drawOutlinedText(const TextMesh& label, int pixelHeight, Vec3 centre);
    void drawGrid(const WorldView& view);
    std::vector<Item> visibleItems() const;
    std::vector<Painted> backdropPlan(const std::vector<Item>& items, const WorldView& view) const;

    SDL_Renderer* renderer;
    Engine& engine;
    TextureCache textures;
    // The screen's wash with every backdrop renderer painted in, copied opaque each frame.
    SDL_Texture* backdrop = nullptr;
    int backdropWidth = 0;
    int backdropHeight = 0;
    // Where the camera stood when the backdrop was painted, and how far (pixels) the backdrop
    // reaches past each edge of the screen: as far as the camera may shake from there.
    Vec3 backdropCamera;
    static constexpr int backdropMargin = 48;
    static constexpr int largestRaster = 1024;
    // One column of the background wash, for a screen this high with this margin.
    SDL_Texture* wash = nullptr;
    int washHeight = 0;
    int washMargin = 0;
    std::vector<Painted> painted;
};

} // namespace orchard
