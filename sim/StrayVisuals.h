#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace orchard {

class Engine;
class Renderer;

// Watches what the level draws in the world: a piece, a thrown fruit or an effect wholly off the
// screen is either on its way somewhere or forgotten, and nothing the game shows takes longer than
// `longestOffScreen` seconds to come back or be removed. The soak checks it after every frame.
class StrayVisuals {
public:
    explicit StrayVisuals(double longestOffScreen) : longestOffScreen(longestOffScreen) {}

    // The first visual off the screen for too long, as "<object> has been off the screen for N s
    // at (x, y)", or empty when none has.
    std::string check(Engine& engine);

private:
    double longestOffScreen;
    // When each renderer now off the screen was first seen there, by virtual time; forgotten once
    // it is back or gone. Keyed by its object's id too, so a new renderer at a freed address
    // starts afresh.
    using Key = std::pair<uint64_t, const Renderer*>;
    std::map<Key, double> offSince;
};

} // namespace orchard
