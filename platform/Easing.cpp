/*
 * Maps progress from 0 to 1 onto an eased value for each curve. evaluateEase settles the ends and
 * hands only values strictly between them to curveValue, which picks the formula; the helpers rely
 * on that range. In-out curves join two halves at t = 0.5, where both give 0.5.
 */
#include "platform/Easing.h"

#include <cmath>
#include <numbers>

namespace orchard {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
// How far back curves overshoot: 1.70158 gives a 10% dip; the in-out curve scales it so its
// halves dip as far as the one-way curves do.
constexpr float backOvershoot = 1.70158f;
// About 2.595.
constexpr float backInOutOvershoot = backOvershoot * 1.525f;
// With the factor 10 on t, one full swing takes 0.3 of the progress; the in-out curve, with its
// factor 20, takes 0.225.
constexpr float elasticFrequency = 2.f * pi / 3.f;
constexpr float elasticInOutFrequency = 2.f * pi / 4.5f;

float inPower(float t, int power) {
    return std::pow(t, static_cast<float>(power));
}

// The in curve turned half round: 1 - inPower(1 - t).
float outPower(float t, int power) {
    return 1.f - std::pow(1.f - t, static_cast<float>(power));
}

float inOutPower(float t, int power) {
    const float p = static_cast<float>(power);
    // The factor 2^(p - 1) brings the first half to 0.5 at the middle: for power 3, 4 * 0.125 =
    // 0.5.
    return t < 0.5f ? std::pow(2.f, p - 1.f) * std::pow(t, p) : 1.f - std::pow(-2.f * t + 2.f, p) / 2.f;
}

float inOutExpo(float t) {
    return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
}

float inOutCirc(float t) {
    // Each half stays on its own side of 0.5, which keeps the value under its square root from
    // going negative.
    return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                    : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) / 2.f;
}

float inBack(float t) {
    // The result drops below zero, to about -0.1 near t = 0.42, so callers must accept values
    // outside 0 to 1. outBack mirrors this and rises to about 1.1 near t = 0.58.
    return (backOvershoot + 1.f) * t * t * t - backOvershoot * t * t;
}

float outBack(float t) {
    const float u = t - 1.f;
    return 1.f + (backOvershoot + 1.f) * u * u * u + backOvershoot * u * u;
}

float inOutBack(float t) {
    constexpr float c = backInOutOvershoot;
    const float u = 2.f * t;
    const float v = 2.f * t - 2.f;
    return t < 0.5f ? (u * u * ((c + 1.f) * u - c)) / 2.f : (v * v * ((c + 1.f) * v + c) + 2.f) / 2.f;
}

float inElastic(float t) {
    // The shift of 10.75 makes the curve arrive at 1: at t = 1 the angle is -0.75 * 2pi / 3 = -pi
    // / 2, whose sine of -1 the leading minus turns round.
    return -std::pow(2.f, 10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * elasticFrequency);
}

float outElastic(float t) {
    return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * elasticFrequency) + 1.f;
}

float inOutElastic(float t) {
    // At t = 0.5 the angle is -1.125 * 2pi / 4.5 = -pi / 2, so the wave is -1 and both branches
    // give 0.5.
    const float wave = std::sin((20.f * t - 11.125f) * elasticInOutFrequency);
    return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * wave) / 2.f
                    : (std::pow(2.f, -20.f * t + 10.f) * wave) / 2.f + 1.f;
}

// Four arcs of shrinking height, each a parabola that touches 1 where it ends.
float outBounce(float t) {
    // This is 2.75 squared, so the first arc reaches 1 exactly at t = 1 / 2.75. Change one of the
    // two constants and the arcs no longer meet.
    constexpr float strength = 7.5625f;
    constexpr float span = 2.75f;
    if (t < 1.f / span) {
        return strength * t * t;
    }
    if (t < 2.f / span) {
        // Each later arc is centred on its lowest point. The low points 0.75, 0.9375 and 0.984375
        // lie 1/4, 1/16 and 1/64 below 1.
        const float u = t - 1.5f / span;
        return strength * u * u + 0.75f;
    }
    if (t < 2.5f / span) {
        const float u = t - 2.25f / span;
        return strength * u * u + 0.9375f;
    }
    const float u = t - 2.625f / span;
    return strength * u * u + 0.984375f;
}

float inOutBounce(float t) {
    // The first half plays the bounce backwards at half size: t = 0.25 gives (1 - outBounce(0.5))
    // / 2 = (1 - 0.765625) / 2, about 0.117.
    return t < 0.5f ? (1.f - outBounce(1.f - 2.f * t)) / 2.f : (1.f + outBounce(2.f * t - 1.f)) / 2.f;
}

float curveValue(Ease curve, float t) {
    switch (curve) {
    case Ease::linear:
        return t;
    case Ease::easeInQuad:
        return inPower(t, 2);
    case Ease::easeOutQuad:
        return outPower(t, 2);
    case Ease::easeInOutQuad:
        return inOutPower(t, 2);
    case Ease::easeInCubic:
        return inPower(t, 3);
    case Ease::easeOutCubic:
        return outPower(t, 3);
    case Ease::easeInOutCubic:
        return inOutPower(t, 3);
    case Ease::easeInQuart:
        return inPower(t, 4);
    case Ease::easeOutQuart:
        return outPower(t, 4);
    case Ease::easeInOutQuart:
        return inOutPower(t, 4);
    case Ease::easeInQuint:
        return inPower(t, 5);
    case Ease::easeOutQuint:
        return outPower(t, 5);
    case Ease::easeInOutQuint:
        return inOutPower(t, 5);
    case Ease::easeInSine:
        return 1.f - std::cos(t * pi / 2.f);
    case Ease::easeOutSine:
        return std::sin(t * pi / 2.f);
    case Ease::easeInOutSine:
        return -(std::cos(pi * t) - 1.f) / 2.f;
    case Ease::easeInExpo:
        return std::pow(2.f, 10.f * t - 10.f);
    case Ease::easeOutExpo:
        return 1.f - std::pow(2.f, -10.f * t);
    case Ease::easeInOutExpo:
        return inOutExpo(t);
    case Ease::easeInCirc:
        return 1.f - std::sqrt(1.f - t * t);
    case Ease::easeOutCirc:
        return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::easeInOutCirc:
        return inOutCirc(t);
    case Ease::easeInBack:
        return inBack(t);
    case Ease::easeOutBack:
        return outBack(t);
    case Ease::easeInOutBack:
        return inOutBack(t);
    case Ease::easeInElastic:
        return inElastic(t);
    case Ease::easeOutElastic:
        return outElastic(t);
    case Ease::easeInOutElastic:
        return inOutElastic(t);
    case Ease::easeInBounce:
        return 1.f - outBounce(1.f - t);
    case Ease::easeOutBounce:
        return outBounce(t);
    case Ease::easeInOutBounce:
        return inOutBounce(t);
    }
    // Reached only by a value that names no curve, which is then treated as linear.
    return t;
}

} // namespace

// The ends are answered here rather than by the formulas: the expo curves only come within
// 2^-10 of their ends, and the trigonometric ones miss them by a rounding.
float evaluateEase(Ease curve, float t) {
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(t > 0.f)) {
        return 0.f;
    }
    if (t >= 1.f) {
        return 1.f;
    }
    return curveValue(curve, t);
}

} // namespace orchard
