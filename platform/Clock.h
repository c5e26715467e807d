#pragma once

#include <cstdint>

namespace orchard {

// The game's virtual clock. It only moves when a frame is stepped, so a run replays exactly
// whatever the real time did. Time is derived from the frame count so it never drifts.
class Clock {
public:
    static constexpr double defaultStep = 1.0 / 60.0;
    // Deadlines are compared with this slack so that 12 steps of 1/60 s count as 0.2 s, also
    // when the 0.2 s was a float (0.2f is a few hundred nanoseconds more). Far below a frame.
    static constexpr double tolerance = 1e-6;

    explicit Clock(double step = defaultStep) : frameStep(step) {}

    void advance() { ++frames; }
    // A game played again starts on the frame its recording started on, so its times are the
    // same numbers to the last bit.
    void startAt(uint64_t frame) { frames = frame; }
    double time() const { return static_cast<double>(frames) * frameStep; }
    double step() const { return frameStep; }
    uint64_t frame() const { return frames; }
    bool hasReached(double deadline) const { return time() + tolerance >= deadline; }

private:
    double frameStep;
    uint64_t frames = 0;
};

} // namespace orchard
