#pragma once

namespace orchard {

// How long the end of a level and its clock take, in seconds.

// Between play stopping and the leftovers being spent or the board coming to rest.
inline constexpr double endPause = 0.3;
// Between two looks for a settled board before the leftovers turn into specials.
inline constexpr double conversionWaitStep = 0.5;
// Between two specials made from the time left.
inline constexpr double timeConversionStep = 0.5;
// Between two specials made from the moves left.
inline constexpr double moveConversionStep = 0.2;
// Between two looks for a settled board before the next leftover special is popped.
inline constexpr double popWaitStep = 0.3;
// Between two stars showing on the result.
inline constexpr double starStep = 0.7;
// One tick of the level's clock.
inline constexpr double clockTick = 1.0;
// Longer than any wait between the steps of one power (a sweep reaches its last cell 0.8 s after
// its first), so a power still on its way shows itself before the board counts as done.
inline constexpr double quietPeriod = 1.0;
// Between two looks at whether the board is quiet.
inline constexpr double quietCheckStep = 0.1;
// A star of the gauge punches as it lights.
inline constexpr float gaugeStarPunchTime = 0.5f;

} // namespace orchard
