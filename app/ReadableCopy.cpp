/*
 * Copies a painted render target into a streaming texture and swaps ownership: the caller goes on
 * with whichever texture is returned.
 */
#include "app/ReadableCopy.h"

namespace orchard {

SDL_Texture* readableCopy(SDL_Renderer* renderer, SDL_Texture* painted, const Uint32*& pixels, int& pitch) {
    int width = 0;
    int height = 0;
    SDL_BlendMode blending = SDL_BLENDMODE_NONE;
    SDL_QueryTexture(painted, nullptr, nullptr, &width, &height);
    SDL_GetTextureBlendMode(painted, &blending);
    SDL_Texture* copy =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    void* locked = nullptr;
    int bytesPerRow = 0;
    // Reading needs the painted texture as render target, so the previous one is remembered and
    // put back.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (!copy || SDL_LockTexture(copy, nullptr, &locked, &bytesPerRow) != 0 ||
        SDL_SetRenderTarget(renderer, painted) != 0) {
        SDL_DestroyTexture(copy);
        return painted;
    }
    const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, locked, bytesPerRow);
    SDL_UnlockTexture(copy);
    SDL_SetRenderTarget(renderer, previous);
    // The outputs are set only after a successful read, so a failure leaves them as the caller had
    // them.
    if (read != 0) {
        SDL_DestroyTexture(copy);
        return painted;
    }
    SDL_DestroyTexture(painted);
    SDL_SetTextureBlendMode(copy, blending);
    pixels = static_cast<const Uint32*>(locked);
    // The lock gives bytes per row; at 4 bytes a pixel, 2560 bytes are 640 pixels.
    pitch = bytesPerRow / 4;
    return copy;
}

} // namespace orchard
