/*
 * Carries SDL's mouse events into the engine's input as points in the game's world. A point goes
 * from window points to drawing pixels in handle, then to world units through a WorldView made
 * anew for each call.
 */
#include "app/InputMapper.h"

#include "app/WorldView.h"
#include "platform/Engine.h"

namespace orchard {

void InputMapper::pressAt(float pixelX, float pixelY) {
    engine.input().press(WorldView::of(engine).toWorld(pixelX, pixelY));
}

void InputMapper::moveTo(float pixelX, float pixelY) {
    engine.input().move(WorldView::of(engine).toWorld(pixelX, pixelY));
}

void InputMapper::releaseAt(float pixelX, float pixelY) {
    engine.input().release(WorldView::of(engine).toWorld(pixelX, pixelY));
}

bool InputMapper::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            // With a scale of 2, a click at 100, 50 presses at pixel 200, 100.
            pressAt(event.button.x * scaleX, event.button.y * scaleY);
        }
        return true;
    case SDL_MOUSEMOTION:
        moveTo(event.motion.x * scaleX, event.motion.y * scaleY);
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            releaseAt(event.button.x * scaleX, event.button.y * scaleY);
        }
        return true;
    case SDL_MOUSEWHEEL:
        // A flipped wheel reports y with its sign reversed, so -1 is passed on as 1.
        engine.input().scroll(static_cast<float>(
            event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y));
        return true;
    default:
        return false;
    }
}

} // namespace orchard
