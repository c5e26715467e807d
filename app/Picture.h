#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace orchard {

// A picture's ARGB8888 pixels as the compositor reads them, with where each row shows: most art
// is a round shape in a square, so each row is drawn from its first to its last visible pixel,
// and the fully opaque run between is copied rather than blended.
struct Picture {
    struct Row {
        int16_t first = 0;
        int16_t end = 0;
        int16_t opaqueFirst = 0;
        int16_t opaqueEnd = 0;
    };
    const Uint32* pixels = nullptr;
    // In pixels, not bytes.
    int pitch = 0;
    int width = 0;
    int height = 0;
    std::vector<Row> rows;

    const Uint32* row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * pitch; }
};

// Reads the rows of `pixels` once, when the picture is made.
Picture pictureOf(const Uint32* pixels, int pitch, int width, int height);

// A picture whose every pixel is opaque (the backdrop): each row is one opaque run.
Picture opaquePicture(const Uint32* pixels, int pitch, int width, int height);

} // namespace orchard
