#pragma once

#include <SDL.h>

namespace orchard {

// A texture the software renderer painted (a render target) read into a streaming texture of
// the same size and blend mode, whose pixels the compositor can read in place; the painted one is
// let go. On failure the painted one is given back and `pixels` stays null.
SDL_Texture* readableCopy(SDL_Renderer* renderer, SDL_Texture* painted, const Uint32*& pixels, int& pitch);

} // namespace orchard
