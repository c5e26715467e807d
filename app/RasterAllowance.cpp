#include "app/RasterAllowance.h"

#include <algorithm>

namespace orchard {

// The first size is the window opening, not a resize.
void RasterAllowance::startFrame(uint64_t now, int screenWidth, int screenHeight) {
    if ((screenWidth != width || screenHeight != height) && width != 0) {
        settle.resized(now);
    }
    width = screenWidth;
    height = screenHeight;
    resizing = settle.resizing(now);
    spent = 0.0;
    frames = std::min(frames + 1, 2);
}

} // namespace orchard
