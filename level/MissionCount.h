#pragma once

namespace orchard {

// One mission item of the level: how many are still to collect and how many the level asked
// for. The goal is decided from these; the item's count text only shows them.
struct MissionCount {
    int left = 0;
    int total = 0;

    bool done() const { return left == 0; }
};

} // namespace orchard
