/*
 * Probes level files upward from 1; with 1, 2 and 4 present the count is 2.
 */
#include "level/ShippedLevels.h"

#include "platform/Resources.h"

#include <string>

namespace orchard {

int shippedLevels(const Resources& resources) {
    int levels = 0;
    while (levels < mostLevels && resources.hasText("Level/Level" + std::to_string(levels + 1))) {
        ++levels;
    }
    return levels;
}

} // namespace orchard
