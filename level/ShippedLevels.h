#pragma once

namespace orchard {

class Resources;

// The most levels the game looks for; a map is never longer.
inline constexpr int mostLevels = 9999;

// How many levels ship: the level files "Level/Level1", "Level/Level2", ... up to the first one
// missing. These are the levels of the world map, in order.
int shippedLevels(const Resources& resources);

} // namespace orchard
