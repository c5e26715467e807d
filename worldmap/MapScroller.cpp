/*
 * Moves the map's path from pointer, wheel and leftover speed, once per frame. While a press that
 * began on the map is held, follow() places the path relative to where the press started and
 * measures the speed; after release glide() carries that speed on until it fades. All movement
 * ends in moveTo(), which keeps the path within its limits.
 */
#include "worldmap/MapScroller.h"

#include "platform/Engine.h"

#include <algorithm>
#include <cmath>

namespace orchard {

namespace {

// A finger moves this far before the press scrolls instead of choosing a level.
constexpr float dragThreshold = 0.25f;
// A fling loses this share of its speed every second.
constexpr float flingDecayPerSecond = 0.94f;
// Slower than this, a fling has stopped.
constexpr float restingSpeed = 0.05f;

bool isWithin(const GameObject* object, const GameObject& root) {
    for (; object; object = object->parent()) {
        if (object == &root) {
            return true;
        }
    }
    return false;
}

} // namespace

void MapScroller::update() {
    PointerInput& input = engine().input();
    const float pointerY = input.position().y;
    if (input.isPressed()) {
        if (!holding) {
            // Decided once, on the first frame of a press, so a finger that starts on a popup and
            // slides onto the map does not scroll it.
            reachesMap = pointsAtMap();
        }
        if (reachesMap) {
            follow(pointerY);
        }
        holding = true;
    } else {
        // dragged is left alone here, so wasDragged() still answers for this press after the
        // release.
        holding = false;
        following = false;
        glide();
    }
    if (const float notches = input.scrolledThisFrame(); notches != 0.f && pointsAtMap()) {
        velocity = 0.f;
        moveTo(gameObject().transform.localPosition.y - notches * unitsPerNotch);
    }
}

// Popups, the shop and the buttons over the map keep their presses to themselves.
bool MapScroller::pointsAtMap() const {
    std::vector<GameObject*> under = engine().input().objectsAt(engine().input().position());
    return under.empty() || isWithin(under.front(), gameObject());
}

void MapScroller::follow(float pointerY) {
    // The first frame of a press just records the anchors that later frames measure from.
    if (!following) {
        following = true;
        dragged = false;
        pressY = pointerY;
        startY = gameObject().transform.localPosition.y;
        lastPointerY = pointerY;
        velocity = 0.f;
        return;
    }
    if (std::abs(pointerY - pressY) > dragThreshold) {
        dragged = true;
    }
    if (dragged) {
        const double dt = engine().clock().step();
        // A frame with no elapsed time gives speed 0 rather than a division by zero.
        velocity = dt > 0.0 ? static_cast<float>((pointerY - lastPointerY) / dt) : 0.f;
        moveTo(startY + pointerY - pressY);
    }
    lastPointerY = pointerY;
}

void MapScroller::glide() {
    if (std::abs(velocity) < restingSpeed) {
        velocity = 0.f;
        return;
    }
    const auto dt = static_cast<float>(engine().clock().step());
    moveTo(gameObject().transform.localPosition.y + velocity * dt);
    // Raising to the power dt makes the decay independent of frame rate: a speed of 10 is 0.6
    // after one second, however many frames that took.
    velocity *= std::pow(1.f - flingDecayPerSecond, dt);
}

void MapScroller::centreOn(float pathY) {
    velocity = 0.f;
    // The path moves opposite to the height wanted: to centre height 12, its object goes to -12,
    // or to the nearest limit.
    moveTo(-pathY);
}

void MapScroller::moveTo(float y) {
    // std::clamp needs its bounds in order, so min and max allow lowest and highest to be set
    // either way round.
    const float clamped = std::clamp(y, std::min(lowest, highest), std::max(lowest, highest));
    if (clamped != y) {
        velocity = 0.f;
    }
    gameObject().transform.localPosition.y = clamped;
}

} // namespace orchard
