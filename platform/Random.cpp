#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace orchard {

namespace {

// Spreads a seed over the generator state; never leaves the state all zero, which would
// make the generator emit zeros forever.
uint64_t splitMix64(uint64_t& seed) {
    seed += 0x9e3779b97f4a7c15ULL;
    uint64_t mixed = seed;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
    return mixed ^ (mixed >> 31);
}

uint64_t rotateLeft(uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}

} // namespace

Random::Random(uint64_t seed) {
    reseed(seed);
}

void Random::reseed(uint64_t seed) {
    for (uint64_t& word : state) {
        word = splitMix64(seed);
    }
}

// xoshiro256**: small, fast and well tested statistically.
uint64_t Random::next() {
    uint64_t result = rotateLeft(state[1] * 5, 7) * 9;
    uint64_t shifted = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= shifted;
    state[3] = rotateLeft(state[3], 45);
    return result;
}

int Random::fromOne(int last) {
    return range(0, last) + 1;
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Lemire's multiply-and-shift on 32 bits, redrawing the few draws that would make some
    // results more likely than others.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    uint64_t product = (next() >> 32) * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = (next() >> 32) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(min + static_cast<int64_t>(product >> 32));
}

float Random::range(float min, float max) {
    if (!(max > min)) {
        return min;
    }
    // 24 random bits over 2^24 - 1 steps, so 0 and 1 are both reachable.
    constexpr double steps = double((1u << 24) - 1);
    double unit = static_cast<double>(next() >> 40) / steps;
    // Working in double keeps max - min from overflowing, and an explicit fma gives one rounding
    // everywhere instead of whatever contraction a compiler picks for a * b + c.
    double value =
        std::fma(static_cast<double>(max) - static_cast<double>(min), unit, static_cast<double>(min));
    return static_cast<float>(std::clamp(value, static_cast<double>(min), static_cast<double>(max)));
}

} // namespace orchard
