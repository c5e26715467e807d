#include "sim/RandomDrags.h"

#include "platform/Random.h"

#include <algorithm>
#include <array>

namespace orchard {

namespace {

// Keeps the drags' draws apart from the game's own source, which the same seed also starts.
constexpr uint64_t dragStream = 0x9e3779b97f4a7c15ull;

// Time is drawn in hundredths of a second, so reports and reruns show round numbers.
constexpr double tick = 0.01;

constexpr std::array<ArrayRef, 4> steps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

// A board of one cell has no neighbour: its drag starts and ends on that cell.
ArrayRef neighbourOf(Random& random, const ArrayRef& from, int width, int height) {
    std::vector<ArrayRef> inside;
    for (const ArrayRef& step : steps) {
        const ArrayRef to{from[0] + step[0], from[1] + step[1]};
        if (to[0] >= 0 && to[1] >= 0 && to[0] < width && to[1] < height) {
            inside.push_back(to);
        }
    }
    return inside.empty() ? from
                          : inside[static_cast<size_t>(random.range(0, static_cast<int>(inside.size())))];
}

} // namespace

std::vector<Action> randomDrags(int count, uint64_t seed, double until, int width, int height) {
    Random random(seed ^ dragStream);
    const int ticks = static_cast<int>(until / tick);
    std::vector<Action> drags;
    for (int i = 0; i < count; ++i) {
        Action drag;
        drag.at = random.range(0, ticks) * tick;
        drag.type = "drag";
        const ArrayRef from{random.range(0, width), random.range(0, height)};
        drag.cells = {from, neighbourOf(random, from, width, height)};
        drag.origin = "random drag " + std::to_string(i);
        drag.random = true;
        drags.push_back(drag);
    }
    std::stable_sort(drags.begin(), drags.end(),
                     [](const Action& a, const Action& b) { return a.at < b.at; });
    return drags;
}

} // namespace orchard
