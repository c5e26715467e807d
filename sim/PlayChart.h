#pragma once

#include "sim/PlayStats.h"

#include <string>
#include <vector>

namespace orchard {

// An SVG picture of a play: above, each level's scores (the box from the 25th to the 75th
// percentile with its median, whiskers to the 10th and 90th); below, the win rate along the
// levels with its 95 % interval.
std::string playChart(const std::vector<LevelSummary>& levels, const std::string& title);

} // namespace orchard
