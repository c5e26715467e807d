/*
 * Blends two fixed colours row by row into opaque packed pixels, clamping the blend so margin rows
 * repeat the end colours.
 */
#include "app/Wash.h"

#include <algorithm>

namespace orchard {

std::vector<Uint32> washColumn(int height, int margin) {
    const SDL_Color top{0x8f, 0xd1, 0x8a, 0xff};
    const SDL_Color bottom{0x2f, 0x7d, 0x5b, 0xff};
    std::vector<Uint32> rows;
    rows.reserve(static_cast<size_t>(std::max(height + 2 * margin, 0)));
    for (int y = 0; y < height + 2 * margin; ++y) {
        // With height 101 and margin 10, row 60 gives 50 / 100 = 0.5; the divisor's floor keeps
        // height 1 from dividing by zero.
        const float t = std::clamp(
            static_cast<float>(y - margin) / static_cast<float>(std::max(height - 1, 1)), 0.f, 1.f);
        const auto mix = [t](Uint8 a, Uint8 b) {
            return static_cast<Uint32>(static_cast<Uint8>(a + (b - a) * t));
        };
        rows.push_back(0xff000000u | mix(top.r, bottom.r) << 16 | mix(top.g, bottom.g) << 8 |
                       mix(top.b, bottom.b));
    }
    return rows;
}

} // namespace orchard
