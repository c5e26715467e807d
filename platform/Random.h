#pragma once

#include <array>
#include <cstdint>

namespace orchard {

// The game's source of chance: fruit drops, shuffles, sparkle offsets. A seed always gives the
// same sequence on every machine and standard library, so replays and tests can depend on it;
// that is why the generator and the mapping to ranges are written out here rather than taken
// from <random>, whose distributions differ between implementations.
class Random {
public:
    explicit Random(uint64_t seed);

    void reseed(uint64_t seed);

    // An integer in [min, maxExclusive), every value equally likely; min when the range is empty.
    int range(int min, int maxExclusive);

    // An integer in 1 ... last: the same draw as range(1, last + 1), but safe for the largest int.
    int fromOne(int last);

    // A float in [min, max], both ends included; min when max is not above min.
    float range(float min, float max);

private:
    uint64_t next();

    std::array<uint64_t, 4> state{};
};

} // namespace orchard
