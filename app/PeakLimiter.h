#pragma once

#include <array>
#include <cstdint>

namespace orchard {

// Keeps the summed mix under the ceiling without flattening it: the gain starts to fall a little
// before a loud peak reaches the output, so the peak arrives already turned down, then comes back
// slowly enough not to pump. Fixed buffers only and a few steps a sample, safe to run inside the
// audio callback.
class PeakLimiter {
public:
    // -1 dBFS: headroom for the rounding to 16 bits and for converters that overshoot between samples.
    static constexpr float ceiling = 0.891f;
    // 1.5 ms at 44.1 kHz: long enough for the gain to glide down over a few cycles of the lowest
    // tones, short enough not to smear the start of a sound.
    static constexpr int lookAhead = 64;
    // How many samples late a sample comes out.
    static constexpr int latency = lookAhead - 1;

    float process(float in);

private:
    float lowestAllowedGain(float allowed);
    double releaseTowards(float wanted);

    std::array<float, lookAhead> delayed{};
    // The gains the samples in the delay line allow, from the smallest on, keeping only those that
    // a later, louder sample does not already overrule: the first is the gain that fits them all.
    std::array<float, lookAhead> runGain{};
    std::array<uint64_t, lookAhead> runSample{};
    int runFirst = 0;
    int runLength = 0;
    uint64_t sample = 0;
    // The averaging over the look-ahead that turns each drop of the gain into a ramp.
    std::array<double, lookAhead> heldGain = ones();
    double heldSum = lookAhead;
    // In double: in float the last steps of the release round away and the gain never gets back to 1.
    double envelope = 1.0;

    static constexpr std::array<double, lookAhead> ones() {
        std::array<double, lookAhead> values{};
        values.fill(1.0);
        return values;
    }
};

} // namespace orchard
