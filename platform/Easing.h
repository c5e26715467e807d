#pragma once

namespace orchard {

// The curves a tween can follow from its start to its end value. Back and elastic curves
// overshoot past the ends on the way; bounce curves hit an end and rebound.
enum class Ease {
    linear,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
};

// How far along a curve is at progress t. Exactly 0 at t = 0 and exactly 1 at t = 1 for every
// curve, so a tween lands precisely on its values; t outside [0, 1] counts as the nearer end.
float evaluateEase(Ease curve, float t);

} // namespace orchard
