/*
 * Start fixes a phase from the object's world position, and each update turns engine time into one
 * sine wave that drives both scale and picture alpha.
 */
#include "scenes/Breathing.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Visuals.h"

#include <cmath>

namespace orchard {

void Breathing::start() {
    const Vec3 at = transform().position();
    phase = 0.7 * static_cast<double>(at.x - at.y);
    update();
}

void Breathing::update() {
    constexpr double turn = 6.283185307179586;
    const double wave = std::sin(turn * engine().time() / period + phase);
    // Maps the wave from -1..1 to a 0..1 blend between two limits.
    const auto between = [t = static_cast<float>(0.5 + 0.5 * wave)](float low, float high) {
        return low + (high - low) * t;
    };
    const float scale = between(smallest, largest);
    transform().localScale = {scale, scale, 1.f};
    if (auto* picture = gameObject().getComponent<Renderer>()) {
        picture->color.a = between(faintest, brightest);
    }
}

} // namespace orchard
