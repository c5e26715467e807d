#pragma once

#include "app/WorldView.h"

#include <SDL.h>

#include <optional>

namespace orchard {

class Engine;
class Renderer;

// The board's pieces show only on the board: new fruit waits above it before it drops in, and
// must not be seen there. Fruit thrown off the board flies free, down into the baskets.
class BoardClip {
public:
    // The board and its rim on screen, or nothing when the scene has no board.
    static std::optional<SDL_Rect> onScreen(Engine& engine, const WorldView& view);
    // Whether the renderer draws a piece that is still on the board, or something carried on one.
    static bool holds(const Renderer& renderer);
};

} // namespace orchard
