#pragma once

#include <SDL.h>

#include <string>

namespace orchard {

// Reads the picture in `file` as ARGB8888: SVG art drawn at width x height, other kinds at their
// own size. Null when it cannot be read. Touches nothing shared, so any thread may call it.
SDL_Surface* rasteriseFile(const std::string& file, int width, int height);

// The part of `whole` that is not fully transparent, as a picture of its own, which costs less
// to draw than the whole; `inner` is where it sits in the whole. Frees `whole`; null when nothing
// of it shows.
SDL_Surface* visiblePartOf(SDL_Surface* whole, SDL_Rect& inner);

} // namespace orchard
