#pragma once

#include <SDL.h>

namespace orchard {

class Engine;

// Turns mouse and touch into the game's pointer: a press and a drag onto a neighbour swaps,
// as a finger would on a phone. Screen points are scaled to the drawing's pixels.
class InputMapper {
public:
    explicit InputMapper(Engine& engine) : engine(engine) {}

    // Pixels of the drawing per window point (above 1 on high-DPI screens).
    void setPixelScale(float x, float y) {
        scaleX = x;
        scaleY = y;
    }
    // True when the event was pointer input.
    bool handle(const SDL_Event& event);

    void pressAt(float pixelX, float pixelY);
    void moveTo(float pixelX, float pixelY);
    void releaseAt(float pixelX, float pixelY);

private:
    Engine& engine;
    float scaleX = 1.f;
    float scaleY = 1.f;
};

} // namespace orchard
