/*
 * Finds the visible and opaque stretches of each row once, so that drawing need not test every
 * pixel for them. The pixels are not copied: a Picture points into the caller's memory, which must
 * outlive it.
 */
#include "app/Picture.h"

namespace orchard {

namespace {

bool clear(Uint32 pixel) {
    return (pixel >> 24) == 0;
}

bool opaque(Uint32 pixel) {
    return (pixel >> 24) == 0xff;
}

// Alphas 0, 128, 255, 255, 128, 0 give first 1, end 5, opaqueFirst 2 and opaqueEnd 4. Ends are
// exclusive. A fully clear row gives four times the width, so both runs are empty.
Picture::Row rowOf(const Uint32* row, int width) {
    int first = 0;
    while (first < width && clear(row[first])) {
        ++first;
    }
    int end = width;
    while (end > first && clear(row[end - 1])) {
        --end;
    }
    int opaqueFirst = first;
    while (opaqueFirst < end && !opaque(row[opaqueFirst])) {
        ++opaqueFirst;
    }
    // Only the first opaque run counts; opaque pixels after a gap are left to blending.
    int opaqueEnd = opaqueFirst;
    while (opaqueEnd < end && opaque(row[opaqueEnd])) {
        ++opaqueEnd;
    }
    return {static_cast<int16_t>(first), static_cast<int16_t>(end), static_cast<int16_t>(opaqueFirst),
            static_cast<int16_t>(opaqueEnd)};
}

} // namespace

Picture pictureOf(const Uint32* pixels, int pitch, int width, int height) {
    Picture picture{pixels, pitch, width, height, {}};
    picture.rows.reserve(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        picture.rows.push_back(rowOf(picture.row(y), width));
    }
    return picture;
}

Picture opaquePicture(const Uint32* pixels, int pitch, int width, int height) {
    const auto w = static_cast<int16_t>(width);
    return {pixels, pitch, width, height,
            std::vector<Picture::Row>(static_cast<size_t>(height), {0, w, 0, w})};
}

} // namespace orchard
