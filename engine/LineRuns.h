#pragma once

namespace orchard {

class GameManager;

// Cells after {x, y} in the direction (dx, dy) that could join its line of this colour.
int runLength(GameManager& gm, int x, int y, int dx, int dy, int color);

// Whether a piece of this colour at {x, y} would stand in a line of three or more.
bool makesLine(GameManager& gm, int x, int y, int color);

} // namespace orchard
