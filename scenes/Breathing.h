#pragma once

#include "platform/Component.h"

namespace orchard {

// Swells and fades its object and picture slowly, for ever: the glow that tells a special piece at
// rest from a fruit. It only moves its own object, a picture beside the piece's own, so the piece,
// its size and its collider stay where the rules put them.
class Breathing : public Component {
public:
    float period = 1.6f;
    float smallest = 0.9f;
    float largest = 1.1f;
    float faintest = 0.3f;
    float brightest = 0.85f;

    void start() override;
    void update() override;

private:
    // Neighbouring specials breathe a little apart, a ripple rather than a blink.
    double phase = 0.0;
};

} // namespace orchard
