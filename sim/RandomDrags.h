#pragma once

#include "sim/ScenarioPlan.h"

#include <cstdint>
#include <vector>

namespace orchard {

// `count` drags, each from a random cell of a width x height board onto one of its orthogonal
// neighbours, at random times in [0, until) seconds, in time order. They come from a source of
// chance of their own, seeded from `seed`, so adding drags never changes the game's own draws;
// the times take no notice of the board, so many drags land while pieces are still falling.
std::vector<Action> randomDrags(int count, uint64_t seed, double until, int width, int height);

} // namespace orchard
