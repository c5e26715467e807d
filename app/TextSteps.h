#pragma once

#include <bit>

namespace orchard {

// The height words are rasterised at for words shown `pixelHeight` tall: the next of a ladder
// of heights an eighth or less apart, drawn shrunk to the height asked for. Words that grow on
// the screen pass through every height in a few frames; on the ladder they reuse a handful of
// rasters and fonts instead of making a new one each frame.
constexpr int steppedTextHeight(int pixelHeight) {
    const int step =
        pixelHeight < 16 ? 1 : static_cast<int>(std::bit_floor(static_cast<unsigned>(pixelHeight) / 8));
    return (pixelHeight + step - 1) / step * step;
}

} // namespace orchard
