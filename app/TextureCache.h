#pragma once

#include "app/FontShelf.h"
#include "app/Picture.h"
#include "app/RasterAllowance.h"
#include "app/RasterWorker.h"
#include "app/TextureBudget.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace orchard {

class Resources;

// Pictures and words as textures, made at the size they are drawn and kept for reuse.
// SVG art is rasterised at that size, so it stays sharp at any window size. A picture already
// made at another size stands in, drawn scaled, while its new size is made: art on a worker
// thread once the window has stopped being resized, words a few a frame (see RasterAllowance).
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, const Resources& resources, std::string assetsFolder);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Before each frame is drawn: takes in the art the worker has made since.
    void startFrame();
    // How many times a picture was asked for before its size was made (a stand-in or nothing was
    // given), and how many pictures have come from the worker: a picture painted while some of its
    // parts were not made yet is painted again as they come.
    uint64_t notMadeYetGiven() const { return notYetMade; }
    uint64_t rastersArrived() const { return arrivals; }
    // While the window is being resized: what is drawn now is gone a frame later.
    bool resizeInProgress() const { return allowance.resizeInProgress(); }
    // Marks a sprite that was drawn into a picture of its own as still in use, so the cache
    // keeps it for when that picture is painted again.
    void keepWarm(const std::string& path, int width, int height);

    // Null when the sprite has no file or cannot be read (reported once), and for the few frames
    // a large picture with nothing to stand in for it takes on the worker.
    SDL_Texture* sprite(const std::string& path, int width, int height);
    // The same picture without its fully transparent margin, which costs as much to draw as the
    // picture itself; `inner` is where the trimmed part sits inside width x height.
    SDL_Texture* trimmedSprite(const std::string& path, int width, int height, SDL_Rect& inner);
    // The trimmed sprite with `tint` (colour and opacity) multiplied into its pixels. A tinted or
    // fading draw takes the software renderer's slowest blending path, several times slower than
    // a plain blend; an effect fades along the same steps every time it plays, so each step is
    // made once and then drawn plainly.
    SDL_Texture* tintedSprite(const std::string& path, int width, int height, SDL_Color tint,
                              SDL_Rect& inner);
    // The sprite turned by a multiple of `rotationStep` degrees, on a square canvas as wide as
    // the turned picture; turning on every draw is the software renderer's slowest path.
    SDL_Texture* turnedSprite(const std::string& path, int width, int height, int degrees, int& side);
    static constexpr int rotationStep = 10;
    // A picture made while playing, from its file's bytes (a downloaded icon); null when they are
    // no picture.
    SDL_Texture* picture(const std::shared_ptr<const std::string>& bytes);
    // The pixels of a sprite or words as the compositor reads them, on the software renderer,
    // where a texture is a plain picture in memory; null for any other texture (tinted copies,
    // pictures, a stand-in's stretch) and on other renderers.
    const Picture* pixelsOf(SDL_Texture* texture) const;
    // Whether the renderer is the software one, whose textures the compositor reads in place.
    bool readsPixels() const { return readableTextures; }
    // Called before any texture is let go, while draws queued from it may still wait.
    void beforeLettingGo(std::function<void()> call) { lettingGo = std::move(call); }
    // Null for empty text or when no font is available.
    SDL_Texture* text(const std::string& words, int pixelHeight, SDL_Color color, int& width, int& height);
    // The words in `color` inside a rim of `rim`, a line at a time and centred, as one texture,
    // made a little taller than asked (see steppedTextHeight): width and height are the size to
    // draw it at.
    SDL_Texture* outlinedText(const std::string& words, int pixelHeight, SDL_Color color, SDL_Color rim,
                              int& width, int& height);

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        SDL_Rect inner{};
        // The size it was made for (words: their height), which a stand-in is scaled from.
        SDL_Point madeFor{};
        // The same picture at any size, of which the newest made stands in for sizes not made yet.
        std::string family;
    };
    std::string fileOf(const std::string& path);
    SDL_Texture* remember(const std::string& key, const std::string& family, SDL_Surface* surface,
                          SDL_Rect inner, SDL_Point madeFor);
    Entry* recall(const std::string& key);
    Entry* standInFor(const std::string& family);
    bool makesNow(const std::string& family, int width, int height, bool standInOnHand) const;
    void madeArt(const std::string& family, Uint64 since);
    void awaitArt(RasterWorker::Wish wish);
    SDL_Texture* exactSprite(const std::string& path, int width, int height);
    SDL_Texture* turn(const std::string& path, int width, int height, int degrees, int side);
    SDL_Surface* outline(const std::string& words, int pixelHeight, SDL_Color color, SDL_Color rim);
    void keep(const std::string& key, const Entry& entry);
    SDL_Texture* readable(SDL_Surface* surface);
    void letGo(SDL_Texture* texture);
    double made(Uint64 since);

    SDL_Renderer* renderer;
    // On the software renderer textures are made streaming, whose pixels can be read in place.
    bool readableTextures = false;
    std::unordered_map<SDL_Texture*, Picture> pictures;
    std::function<void()> lettingGo;
    const Resources& resources;
    std::string assetsFolder;
    std::unordered_map<std::string, Entry> entries;
    TextureBudget budget;
    std::map<std::string, std::string> spriteFiles;
    FontShelf fonts;
    struct Made {
        std::weak_ptr<const std::string> bytes;
        SDL_Texture* texture = nullptr;
    };
    std::map<const std::string*, Made> madePictures;
    // The newest picture made of each family, and the size asked of the worker for it.
    std::unordered_map<std::string, std::string> newest;
    std::unordered_map<std::string, std::string> awaited;
    std::unordered_set<std::string> slowArt;
    RasterAllowance allowance;
    uint64_t notYetMade = 0;
    uint64_t arrivals = 0;
    // Declared last, so it is stopped first.
    RasterWorker worker;
};

} // namespace orchard
