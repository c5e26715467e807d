#pragma once

#include "app/TextureCache.h"
#include "app/WorldView.h"

#include <SDL.h>

#include <unordered_map>
#include <vector>

namespace orchard {

class Engine;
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
        // The renderer as the kind it is, found once a frame: at most one of the two is set.
        const SpriteRenderer* sprite;
        const TextMesh* text;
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
    void drawUpright(const SpriteRenderer& sprite, Vec3 centre, int w, int h);
    void drawOversized(const SpriteRenderer& sprite, Vec3 centre, float w, float h);
    void drawText(const Item& item, const WorldView& view);
    void drawOutlinedText(const TextMesh& label, int pixelHeight, Vec3 centre);
    int madeTextHeight(const TextMesh& label, int pixelHeight);
    SDL_Texture* shrunkCopy(SDL_Texture* words, int w, int h);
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
    static constexpr int largestRaster = 2048;
    static constexpr int opacityStep = 15;
    // One column of the background wash, for a screen this high with this margin.
    SDL_Texture* wash = nullptr;
    int washHeight = 0;
    int washMargin = 0;
    std::vector<Painted> painted;
    // Each rimmed label's height in pixels last frame, and this frame's as they are drawn.
    std::unordered_map<const TextMesh*, int> textHeights;
    std::unordered_map<const TextMesh*, int> seenTextHeights;
    // Where shrunk words are stretched before they are blended; it only ever grows.
    SDL_Texture* scratch = nullptr;
    int scratchWidth = 0;
    int scratchHeight = 0;
    static constexpr float smallestTextStep = 8.f;
    static constexpr float textStepGrowth = 1.25f;
};

} // namespace orchard
