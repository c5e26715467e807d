#pragma once

#include <SDL.h>

#include <vector>

namespace orchard {

// The screen's background: a soft vertical wash from orchard green to a deeper leaf green over
// the screen's height, carried on in the colour of the nearest edge for `margin` rows above and
// below. One ARGB8888 pixel per row, top first: the wash is the same across a row, so one column
// stretched sideways paints it all.
std::vector<Uint32> washColumn(int height, int margin);

} // namespace orchard
