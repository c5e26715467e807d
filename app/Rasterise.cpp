/*
 * Loads art files into ARGB8888 surfaces and cuts away their transparent borders. Each step frees
 * the surface it was given, so the caller owns just the last one returned.
 */
#include "app/Rasterise.h"

#include <SDL_image.h>

#include <algorithm>

namespace orchard {

SDL_Surface* rasteriseFile(const std::string& file, int width, int height) {
    SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
    if (!source) {
        return nullptr;
    }
    // The match is case-sensitive and needs a name before the ending.
    const bool vector = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
    // Neither loader closes the source here, hence the close below, on success and failure alike.
    SDL_Surface* loaded = vector ? IMG_LoadSizedSVG_RW(source, width, height) : IMG_Load_RW(source, 0);
    SDL_RWclose(source);
    if (!loaded) {
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

namespace {

// The smallest rectangle holding every pixel that is not fully transparent.
SDL_Rect visibleRect(const SDL_Surface* surface) {
    // The edges start outside the picture and inverted, so the first visible pixel sets all four;
    // right stays -1 when there is none.
    int left = surface->w;
    int top = surface->h;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if (row[x] >> 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Both edges are inclusive: left 3 and right 7 make a width of 5.
    return right < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

} // namespace

SDL_Surface* visiblePartOf(SDL_Surface* whole, SDL_Rect& inner) {
    if (!whole) {
        return nullptr;
    }
    inner = visibleRect(whole);
    SDL_Surface* part =
        inner.w == 0 ? nullptr
                     : SDL_CreateRGBSurfaceWithFormat(0, inner.w, inner.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (part) {
        // Blending onto the empty part would darken half-transparent colours; without it, colour
        // and alpha are copied unchanged.
        SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(whole, &inner, part, nullptr);
    }
    // Freed even when no part was made, so the caller must not use the whole again.
    SDL_FreeSurface(whole);
    return part;
}

} // namespace orchard
