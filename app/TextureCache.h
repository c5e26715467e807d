#pragma once

#include "app/FontShelf.h"
#include "app/TextureBudget.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace orchard {

class Resources;

// Pictures and words as textures, made at the size they are drawn and kept for reuse.
// SVG art is rasterised at that size, so it stays sharp at any window size.
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, const Resources& resources, std::string assetsFolder);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the sprite has no file or cannot be read (reported once).
    SDL_Texture* sprite(const std::string& path, int width, int height);
    // The same picture without its fully transparent margin, which costs as much to draw as the
    // picture itself; `inner` is where the trimmed part sits inside width x height.
    SDL_Texture* trimmedSprite(const std::string& path, int width, int height, SDL_Rect& inner);
    // The sprite turned by a multiple of `rotationStep` degrees, on a square canvas as wide as
    // the turned picture; turning on every draw is the software renderer's slowest path.
    SDL_Texture* turnedSprite(const std::string& path, int width, int height, int degrees, int& side);
    static constexpr int rotationStep = 10;
    // A picture made while playing, from its file's bytes (a downloaded icon); null when they are
    // no picture.
    SDL_Texture* picture(const std::shared_ptr<const std::string>& bytes);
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
    };
    SDL_Surface* rasterise(const std::string& path, int width, int height);
    SDL_Texture* remember(const std::string& key, SDL_Surface* surface, SDL_Rect inner = {});
    Entry* recall(const std::string& key);
    SDL_Surface* outline(const std::string& words, int pixelHeight, SDL_Color color, SDL_Color rim);
    void keep(const std::string& key, const Entry& entry);

    SDL_Renderer* renderer;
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
};

} // namespace orchard
