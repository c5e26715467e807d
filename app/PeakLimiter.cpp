#include "app/PeakLimiter.h"

#include "app/AudioFormat.h"

#include <algorithm>
#include <cmath>

namespace orchard {

namespace {

// About 80 ms for the gain to come most of the way back after a peak.
const double releaseStep = 1.0 - std::exp(-1.0 / (0.08 * audioSampleRate));
// Closer to the wanted gain than this, the gain simply takes it, so a quiet mix gets exactly 1.
constexpr double settled = 1e-6;

} // namespace

float PeakLimiter::process(float in) {
    const float level = std::abs(in);
    const float wanted = lowestAllowedGain(level > ceiling ? ceiling / level : 1.f);
    const double held = releaseTowards(wanted);
    // Averaging over the look-ahead turns the drop into a ramp that is complete by the time the
    // loudest waiting sample leaves, since every value averaged is at most its allowed gain.
    const int at = static_cast<int>(sample % lookAhead);
    heldSum += held - heldGain[at];
    heldGain[at] = held;
    const float gain = std::min(1.f, static_cast<float>(heldSum / lookAhead));
    const int oldest = (at + 1) % lookAhead;
    const float out = delayed[oldest] * gain;
    delayed[at] = in;
    ++sample;
    return out;
}

float PeakLimiter::lowestAllowedGain(float allowed) {
    if (runLength > 0 && runSample[runFirst] + lookAhead <= sample) {
        runFirst = (runFirst + 1) % lookAhead;
        --runLength;
    }
    while (runLength > 0 && runGain[(runFirst + runLength - 1) % lookAhead] >= allowed) {
        --runLength;
    }
    const int last = (runFirst + runLength) % lookAhead;
    runGain[last] = allowed;
    runSample[last] = sample;
    ++runLength;
    return runGain[runFirst];
}

double PeakLimiter::releaseTowards(float wanted) {
    if (wanted <= envelope || wanted - envelope < settled) {
        envelope = wanted;
    } else {
        envelope += (wanted - envelope) * releaseStep;
    }
    return envelope;
}

} // namespace orchard
