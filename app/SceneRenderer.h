#pragma once

#include "app/Compositor.h"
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
    // `target` is the surface a software renderer was made on, which SDL does not tell; a software
    // renderer of a window draws into the window's surface, found by itself.
    SceneRenderer(SDL_Renderer* renderer, Engine& engine, std::string assetsFolder,
                  SDL_Surface* target = nullptr);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Leaves nothing queued: whatever is drawn after it may use SDL.
    void draw();
    bool showGrid = false;
    // Whether plain copies and blends are drawn by the compositor where the renderer allows it,
    // and whether the last frame was.
    bool composite = true;
    bool composited() const { return compositor.active(); }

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
    // A backdrop painted, or being painted, for a plan seen from a camera.
    struct Backdrop {
        SDL_Texture* texture = nullptr;
        std::vector<Painted> plan;
        Vec3 camera;
        int width = 0;
        int height = 0;
        // The wash goes first, then the plan's sprites in order, each in bands of rows.
        bool washed = false;
        size_t done = 0;
        int rowsDone = 0;
        // Painted while some of its pictures were not made at their size yet: painted again as
        // the worker's come in.
        bool fromStandIns = false;
        uint64_t arrivals = 0;
        // Once painted while compositing, its pixels as the compositor reads them.
        Picture pixels;
    };
    void drawBackdrop(const std::vector<Item>& items, const WorldView& view);
    static bool sameSprites(const std::vector<Painted>& a, const std::vector<Painted>& b);
    bool patchBackdrop(const std::vector<Painted>& plan);
    SDL_Point shiftOf(const WorldView& view) const;
    void showBackdrop(int width, int height, SDL_Point shift);
    void startBackdrop(std::vector<Painted> plan, Vec3 camera, int width, int height);
    bool paintBackdrop(double milliseconds);
    bool paintBand(SDL_Texture* texture, const SDL_Rect& place, int fromRow);
    void paintWash(int width, int height, int margin);
    void paintWashRows(int top, int width, int rows);
    bool madeWash(int height, int margin);
    bool patchInPlace(const SDL_Rect& changed, const std::vector<Painted>& plan);
    void paintPatch(const SDL_Rect& changed, const std::vector<Painted>& plan, SDL_Point origin);
    void makeReadable(Backdrop& backdrop);
    SDL_Surface* screenSurface() const;
    void handToSdl();
    void takeBack();
    bool ownBlend(SDL_Texture* texture, const SDL_Rect& place, Tint tint,
                  Compositor::Tinting tinting = Compositor::Tinting::madeIn);
    bool ownStretch(SDL_Texture* texture, const SDL_Rect* part, const SDL_Rect& place, Tint tint);
    bool ownShrunk(SDL_Texture* words, const SDL_Rect& place, Tint tint);
    void drawSprite(const Item& item, const WorldView& view);
    void drawUpright(const SpriteRenderer& sprite, Vec3 centre, int w, int h);
    void drawOversized(const SpriteRenderer& sprite, Vec3 centre, float w, float h);
    void drawText(const Item& item, const WorldView& view);
    void drawOutlinedText(const TextMesh& label, int pixelHeight, Vec3 centre);
    SDL_Texture* shrunkCopy(SDL_Texture* words, int w, int h);
    void drawGrid(const WorldView& view);
    std::vector<Item> visibleItems() const;
    std::vector<Painted> backdropPlan(const std::vector<Item>& items, const WorldView& view) const;

    SDL_Renderer* renderer;
    Engine& engine;
    SDL_Surface* target;
    Compositor compositor;
    // SDL has draws queued for the screen that come before the compositor's next.
    bool sdlPending = false;
    TextureCache textures;
    // The screen's wash with every backdrop renderer painted in, copied opaque each frame, and
    // the next one while it is painted. How far (pixels) a backdrop reaches past each edge of the
    // screen: as far as the camera may shake from where it stood when the backdrop was painted.
    Backdrop shown;
    Backdrop fresh;
    static constexpr int backdropMargin = 48;
    // What painting a new backdrop may take of each frame (milliseconds).
    static constexpr double backdropStep = 3.0;
    static constexpr int backdropBand = 96;
    static constexpr int largestRaster = 1024;
    static constexpr int opacityStep = 15;
    // One column of the background wash, for a screen this high with this margin.
    SDL_Texture* wash = nullptr;
    int washHeight = 0;
    int washMargin = 0;
    // Where shrunk words are stretched before they are blended; it only ever grows.
    SDL_Texture* scratch = nullptr;
    int scratchWidth = 0;
    int scratchHeight = 0;
};

} // namespace orchard
